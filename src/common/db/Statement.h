#pragma once

#include "common/db/Value.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace db {

class Connection;

// Where each column sits in a fetched row buffer.
struct ColumnLayout
{
    QString name;
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// A result set positioned on one row at a time, with typed getters.
// Getters by name take the column's name as the server reports it (upper case).
class Cursor
{
public:
    Cursor(Connection *connection, Firebird::IResultSet *resultSet,
           std::shared_ptr<const std::vector<ColumnLayout>> columns, unsigned bufferLength);
    ~Cursor();
    Cursor(Cursor &&) noexcept;
    Cursor &operator=(Cursor &&) noexcept;

    bool next();
    void close();
    // Keeps the statement that opened this cursor alive as long as the cursor.
    void keepStatement(std::unique_ptr<class Statement> statement);

    int columnCount() const { return int(m_columns->size()); }
    QStringList columnNames() const;
    int indexOf(const QString &name) const; // -1 when absent
    const ColumnLayout &column(int i) const { return (*m_columns)[size_t(i)]; }

    bool isNull(int i) const;
    int32_t toInt(int i) const;
    int64_t toInt64(int i) const;
    double toDouble(int i) const;
    Decimal toDecimal(int i) const;
    QString toString(int i) const; // text, blob text, numbers and dates as plain text
    QDate toDate(int i) const;
    // The value as QVariant: qlonglong, double, db::Decimal, QString, QDate, or null.
    QVariant value(int i) const;

    bool isNull(const QString &name) const { return isNull(require(name)); }
    int32_t toInt(const QString &name) const { return toInt(require(name)); }
    int64_t toInt64(const QString &name) const { return toInt64(require(name)); }
    double toDouble(const QString &name) const { return toDouble(require(name)); }
    Decimal toDecimal(const QString &name) const { return toDecimal(require(name)); }
    QString toString(const QString &name) const { return toString(require(name)); }
    QDate toDate(const QString &name) const { return toDate(require(name)); }
    QVariant value(const QString &name) const { return value(require(name)); }

private:
    int require(const QString &name) const;
    const unsigned char *at(int i) const;

    Connection *m_connection;
    Firebird::IResultSet *m_resultSet;
    std::shared_ptr<const std::vector<ColumnLayout>> m_columns;
    std::vector<unsigned char> m_buffer;
    std::unique_ptr<class Statement> m_statement;
};

// A prepared statement. Parameters are positional ("?") and always bound.
class Statement
{
public:
    Statement(Connection *connection, Firebird::IStatement *statement);
    ~Statement();
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;

    void execute(const std::vector<Value> &params = {});
    Cursor open(const std::vector<Value> &params = {});
    QStringList columnNames() const;
    bool isSelect() const { return m_isSelect; }
    // How the engine runs the statement, in its explained form ("Table "X" as "A" Full Scan").
    QString plan() const;

private:
    struct Input;
    void bind(const std::vector<Value> &params);

    Connection *m_connection;
    Firebird::IStatement *m_statement;
    bool m_isSelect = false;
    std::shared_ptr<const std::vector<ColumnLayout>> m_columns;
    unsigned m_outLength = 0;
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    std::unique_ptr<Input> m_input;
};

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
