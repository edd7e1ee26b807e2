#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

// Writes a Paradox table (.DB, and .MB when it has memo fields) with pxlib: the
// fixtures of our tests and the demo's normative base. The files are built in
// memory, since pxlib rewrites the header after every record, and written out at
// the end; the .MB file is padded to whole 4 KiB blocks, as Paradox writes it.
class ParadoxWriter
{
public:
    struct Field
    {
        QByteArray name;
        int type = 0;   // pxlib's field type
        int length = 0; // bytes in the record

        static Field alpha(const char *name, int length);
        static Field number(const char *name);
        static Field money(const char *name);
        static Field integer(const char *name);
        static Field autoIncrement(const char *name);
        // inRecord: how much of the text the record keeps itself (1 to 240);
        // a longer text goes to the .MB file.
        static Field memo(const char *name, int inRecord);
    };

    using Value = std::variant<std::monostate, QString, double, int>;

    struct Options
    {
        int codepage = 1251;
        QByteArray password; // not empty: the table is encrypted
        int blockKiB = 0;    // size of a data block: 1, 2, 4, 8, 16 or 32 KiB; 0 for pxlib's choice
    };

    // Throws NormBaseError when the table cannot be made.
    ParadoxWriter(const QString &path, std::vector<Field> fields, const Options &options);
    ParadoxWriter(const QString &path, std::vector<Field> fields);
    ~ParadoxWriter();
    ParadoxWriter(const ParadoxWriter &) = delete;
    ParadoxWriter &operator=(const ParadoxWriter &) = delete;

    // One value per field, in the fields' order; std::monostate leaves a field empty.
    // A text longer than its alpha field throws NormBaseError.
    void append(const std::vector<Value> &row);
    // Writes the files. Throws NormBaseError when they cannot be written.
    void finish();

private:
    struct Pending;
    std::unique_ptr<Pending> m_pending;
};
