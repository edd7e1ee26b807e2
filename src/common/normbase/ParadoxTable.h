#pragma once

#include "common/normbase/ParadoxBlobFile.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ParadoxCodepage;

// A Paradox table (.DB) read whole into memory, read-only. pxlib reads the header
// and the field descriptions; the records are then taken from the blocks directly
// (deciphered with pxlib's cipher), which is many times faster than pxlib's
// record-by-record reader. Index files are not used: callers build
// the indexes they need over the records.
class ParadoxTable
{
public:
    struct Field
    {
        QString name;
        int type = 0; // pxlib's field type (pxfAlpha, pxfNumber, ...)
        int offset = 0;
        int length = 0;
    };

    // Reads the table and, when it has memo or blob fields, its .MB file beside it.
    // Throws NormBaseError naming the file that is missing or cannot be read.
    explicit ParadoxTable(const QString &path);
    ~ParadoxTable();

    // The file named fileName in dir, its letters' case disregarded (tables made on
    // Windows come as basis.DB, BASIS.DB or basis.db); empty when there is none.
    static QString locate(const QString &dir, const QString &fileName);

    const QString &path() const { return m_path; }
    int recordCount() const { return m_recordCount; }
    bool isEncrypted() const { return m_encryption != 0; }
    const ParadoxCodepage &codepage() const { return *m_codepage; }

    // The field's index by name, case disregarded; -1 when the table has no such field.
    int fieldIndex(const QString &name) const;
    // As fieldIndex, but a missing field throws NormBaseError naming table and field.
    int requireField(const QString &name) const;
    const Field &field(int index) const { return m_fields[size_t(index)]; }

    // A look-up key in the bytes the table stores; false when the table's code
    // page cannot write it (then no record can match).
    bool encodeKey(const QString &key, std::string &out) const;
    // An alpha field's bytes as stored, up to the first NUL: what exact look-ups compare.
    std::string_view raw(int record, int field) const;
    // Alpha, memo and blob fields as text in the table's code page; an absent field
    // (index -1) or one of another type gives an empty text.
    QString text(int record, int field) const;
    // Number, money, integer, short and autoincrement fields; 0 when empty or absent.
    double number(int record, int field) const;
    int integer(int record, int field) const;

private:
    const char *cell(int record, int field) const
    {
        return m_records.data() + size_t(record) * size_t(m_recordSize) + size_t(m_fields[size_t(field)].offset);
    }
    void readBlocks(const QByteArray &header, FILE *file, qint64 fileSize);
    void collectShortTexts();

    QString m_path;
    std::vector<Field> m_fields;
    std::vector<char> m_records;
    int m_recordSize = 0;
    int m_recordCount = 0;
    unsigned long m_encryption = 0;
    const ParadoxCodepage *m_codepage = nullptr;
    std::unique_ptr<ParadoxBlobFile> m_blobs;
    // The decoded values of each short alpha field (letters, marks, unit codes),
    // so that reading them makes no new string; empty for other fields.
    std::vector<std::unordered_map<quint32, QString>> m_shortTexts;
};
