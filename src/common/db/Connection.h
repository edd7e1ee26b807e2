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

// One attachment. Its statements run in a short transaction (read committed,
// record versions, no wait) started by the first statement and ended by
// commit() or rollback(); a command's writes go through StoreTransaction.
// Between units of work no transaction is open: in Firebird 3 any open one,
// a read-only one included, pins the oldest snapshot of the file for every user.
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

    // Ends the current transaction (the command's inside a command, the reading one
    // otherwise), keeping (commit) or dropping (rollback) its work. The next statement
    // starts a new one.
    void commit();
    void rollback();
    // Ends the transaction left open by reading, as the program goes idle. Writes found
    // there were made outside any command: they are rolled back, never committed by
    // whoever comes next, and reported. Nothing is ended while a command runs.
    void endReading();

    // Whether a transaction is open, and whether writes outside any command are pending.
    bool inTransaction() const { return m_transaction || m_command; }
    bool hasPendingWrites() const { return m_pendingWrites; }
    // Called by Statement for every statement that is not a select.
    void markWritten();
    // StoreTransaction's scopes: inside them statements run in the command's own
    // transaction, started clean, while one that reading left open (a cursor being
    // walked through, say) stays as it was.
    int commandDepth() const { return m_commandDepth; }
    void enterCommand() { ++m_commandDepth; }
    void leaveCommand();

    int64_t nextId(const QString &generator);

    QStringList columnNames(const QString &table);
    bool hasColumn(const QString &table, const QString &column);
    bool hasIndex(const QString &index);
    QStringList userTables();
    bool tableExists(const QString &table);

    Firebird::IAttachment *attachment() const { return m_attachment; }
    // The open transactions, reading and command, each nullptr when there is none.
    Firebird::ITransaction *transaction() const { return m_transaction; }
    Firebird::ITransaction *commandTransaction() const { return m_command; }
    // The current transaction, started when there is none.
    Firebird::ITransaction *activeTransaction();

private:
    Connection(Firebird::IAttachment *attachment, QString database);
    Firebird::ITransaction *startTransaction();
    Firebird::ITransaction *&current() { return m_commandDepth > 0 ? m_command : m_transaction; }
    void endTransaction(Firebird::ITransaction *&transaction, bool keep);

    Firebird::IAttachment *m_attachment = nullptr;
    Firebird::ITransaction *m_transaction = nullptr; // reading, outside commands
    Firebird::ITransaction *m_command = nullptr;
    bool m_pendingWrites = false;
    int m_commandDepth = 0;
    QString m_database;
};

// Whether a text is a plain SQL identifier (letters, digits, "_", "$"), so that
// it may stand in a statement where no parameter can.
bool isIdentifier(const QString &name);
QString checkedIdentifier(const QString &name);

} // namespace db
