#pragma once

#include "common/db/DbError.h"
#include "common/db/Value.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace db {

class Statement;
class Cursor;

struct ConnectionParams
{
    QString database; // a file path (embedded engine) or "host:path" (server)
    QString user = QStringLiteral("SYSDBA");
    QString password = QString(); // the embedded engine asks for none
    // The role whose rights the attachment takes (empty: none). An attachment whose user
    // does not hold it, and is neither SYSDBA nor the database's owner, is refused.
    QString role = QString();
};

// One attachment with its one long-lived transaction (read committed,
// record versions, no wait). Every statement of the connection runs in it.
class Connection
{
public:
    static std::unique_ptr<Connection> open(const ConnectionParams &params);
    // Creates an empty UTF8 database file and returns it open. Writes are not forced
    // until setForcedWrites: building a schema commits after every statement.
    static std::unique_ptr<Connection> create(const ConnectionParams &params);
    // Switches the database's forced (synchronous) writes on or off; needs no other attachment.
    static void setForcedWrites(const ConnectionParams &params, bool forced);

    ~Connection(); // rolls back what was not committed, then detaches
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &database() const { return m_database; }

    Statement prepare(const QString &sql);
    void execute(const QString &sql, const std::vector<Value> &params = {});
    Cursor query(const QString &sql, const std::vector<Value> &params = {});

    void commitRetaining();
    void rollbackRetaining();
    // Ends the transaction and starts a new one (sees others' commits).
    void commit();

    int64_t nextId(const QString &generator);

    QStringList columnNames(const QString &table);
    bool hasColumn(const QString &table, const QString &column);
    bool hasIndex(const QString &index);
    QStringList userTables();
    bool tableExists(const QString &table);

    Firebird::IAttachment *attachment() const { return m_attachment; }
    Firebird::ITransaction *transaction() const { return m_transaction; }

private:
    Connection(Firebird::IAttachment *attachment, QString database);
    void startTransaction();

    Firebird::IAttachment *m_attachment = nullptr;
    Firebird::ITransaction *m_transaction = nullptr;
    QString m_database;
};

// Whether a text is a plain SQL identifier (letters, digits, "_", "$"), so that
// it may stand in a statement where no parameter can.
bool isIdentifier(const QString &name);
QString checkedIdentifier(const QString &name);

} // namespace db
