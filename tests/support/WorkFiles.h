#pragma once

#include "TempFolder.h"
#include "common/db/Connection.h"

#include <QStringList>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A WORK.FDB template made once for the test program, copied for each test.
QString workTemplateFile();
// A copy of the template at path; with older, turned into the form the upgrades start from.
void makeWorkFile(const QString &path, bool older = false);

// Column and index facts of an acts database.
int columnLength(db::Connection &work, const QString &table, const QString &column);
QStringList rowsOf(db::Connection &work, const QString &sql, const std::vector<db::Value> &params = {});
