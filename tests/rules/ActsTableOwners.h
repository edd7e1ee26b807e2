#pragma once

#include <QStringList>
#include <vector>

// The acts tables (those of the acts database's schema) are read and written by the acts
// core and calc only; everything else calls their functions. The check of a tree for SQL
// on those tables anywhere else.

// The tables a schema script creates, in its order.
QStringList TablesOfSchema(const QString &sql);

// A string literal of a C++ source with the literals adjacent to it joined, as the compiler
// joins them; line counts from 1, where the first of them starts. Comments are skipped.
struct SourceLiteral
{
    int line = 0;
    QString text;
};
std::vector<SourceLiteral> StringLiterals(const QString &source);

// The folders (from the top of the repository) whose code owns the acts tables; their ui
// sub-folders do not.
inline const QStringList kActsTableOwners{QStringLiteral("src/acts"), QStringLiteral("src/calc")};

// Every SQL text naming one of the tables in a .cpp or .h file of src/ and app/ outside the
// owners: a string literal holding a statement, or a table's name handed to a dataset (which
// builds its SQL from it); as "path:line: what".
QStringList ForeignTableSql(const QString &root, const QStringList &tables, const QStringList &owners);
