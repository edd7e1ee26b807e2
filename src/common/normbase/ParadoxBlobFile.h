#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// The .MB file that holds the memo and blob values of a Paradox table, read whole
// into memory. We read it ourselves rather than through pxlib, whose reader of
// this file (PX_set_blob_file in pxlib 0.6.8) overruns its stack on files made of
// whole 4 KiB blocks, which is every file Paradox itself writes.
//
// The file is a chain of 4 KiB blocks: block 0 is the header; a type 2 block holds
// one large blob after a 9-byte head (type, block count, size, modification number);
// a type 3 block holds up to 64 small blobs, located by a table of 5-byte entries
// (start and length in 16-byte units, modification number, length modulo 16).
class ParadoxBlobFile
{
public:
    // encryption: the table's encryption word from its header, 0 for none; the
    // blob file of an encrypted table is enciphered in 256-byte chunks.
    // Throws NormBaseError naming the file when it cannot be read.
    ParadoxBlobFile(const QString &path, unsigned long encryption);

    // The value of a memo or blob field, given the field's bytes in the record (its
    // last 10 bytes locate the value: offset and index, size, modification number).
    // A value short enough to fit is kept in the record itself. When the file does
    // not hold what the record points at, the part kept in the record is returned.
    std::string_view value(const char *field, int fieldLength) const;

private:
    std::string_view fromBlock(quint32 offset, int index, quint32 size) const;

    QByteArray m_data;
};
