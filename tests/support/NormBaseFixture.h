#pragma once

#include "common/normbase/NormBaseWriter.h"

// A small normative base for tests, with one of everything the look-ups meet:
// - rates E1-1-1 (name kept in the .MB file, in a shared block), E1-1-2 (name
//   short enough to stay in the record), E6-1-5 (a name of several kilobytes, a
//   block of its own);
// - E1-1-1's resources written out of code order: 021950, 000001, 999999 (no
//   resource record), 030101;
// - materials C310-1-1, 101-0001, 030101 (resources, Res "0") and 101-0002
//   (Res "1", resource code 021951, so not in the resource view);
// - units 001, 005, 006 (none for the rate unit 007).
NormBaseContent smallNormBase();

// The name of E6-1-5: long, Cyrillic, with line breaks.
QString longRateName();

// Where the parts of a Paradox table lie in its file, read from its header and its
// last data block: for tests that cut or change the file as damage would.
struct ParadoxFileLayout
{
    qint64 headerSize = 0;
    qint64 blockSize = 0;
    qint64 recordSize = 0;
    qint64 lastBlockStart = 0; // where the last block of the chain begins
    qint64 recordsEnd = 0;     // where its last record ends (the table is not encrypted)
};
ParadoxFileLayout paradoxFileLayout(const QString &path);
