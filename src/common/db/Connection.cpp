/*
 * Attaches to or creates Firebird databases through the client's dispatcher, and runs statements
 * in short read-committed transactions on each attachment. Each Connection registers with
 * AttachmentRegistry when built. Its destructor unregisters it, rolls back uncommitted work and
 * detaches. There are two transaction slots: the reading one, used outside commands, and the
 * command one, used while enterCommand and leaveCommand are nested. current() picks between them
 * by depth, and activeTransaction starts one when the slot is empty. markWritten flags writes made
 * in the reading slot, so that endReading rolls them back instead of committing them. Names placed
 * into SQL text pass checkedIdentifier first.
 */
#include "common/db/Connection.h"

#include "common/db/AttachmentRegistry.h"
#include "common/db/FbApi.h"
#include "common/db/FirebirdRoot.h"
#include "common/db/LoginCheck.h"
#include "common/db/Statement.h"
#include "common/db/StatementLog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <ibase.h>
#include <unistd.h>

using namespace Firebird;

namespace db {

namespace {

// Keep leaves the forced-writes item out of the parameter block, so the database's setting stays
// as it is; Forced and Deferred write it as 1 and 0.
enum class Writes { Keep, Forced, Deferred };

// Resolved once per process from the /proc link and shown by the engine next to the process
// number; it is empty when the link cannot be read.
const QByteArray &processName()
{
    static const QByteArray name = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return name;
}

// Returns a byte copy of the builder's buffer so that the builder can be disposed before the
// attach uses the block. Password and role are added only when non-empty. Creating also sets UTF8,
// dialect 3 and 16 KiB pages.
std::vector<unsigned char> connectionBlock(const ConnectionParams &params, bool creating, Writes writes = Writes::Keep)
{
    fb::Status st;
    IXpbBuilder *dpb = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st.get(), isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(st.get(), isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(st.get(), isc_dpb_sql_role_name, params.role.toUtf8().constData());
    dpb->insertString(st.get(), isc_dpb_lc_ctype, "UTF8");
    // The engine shows them to others (MON$ATTACHMENTS): a restore refused names who has a file open.
    dpb->insertInt(st.get(), isc_dpb_process_id, int(getpid()));
    dpb->insertString(st.get(), isc_dpb_process_name, processName().constData());
    if (creating) {
        dpb->insertString(st.get(), isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
        // With forced writes every new data page is written at once, one synchronous
        // write each: pages twice the default size halve the writes of a bulk load.
        dpb->insertInt(st.get(), isc_dpb_page_size, 16384);
    }
    if (writes != Writes::Keep)
        dpb->insertInt(st.get(), isc_dpb_force_write, writes == Writes::Forced ? 1 : 0);
    const auto *buf = dpb->getBuffer(st.get());
    std::vector<unsigned char> out(buf, buf + dpb->getBufferLength(st.get()));
    dpb->dispose();
    return out;
}

} // namespace

// One letter followed by at most 62 letters, digits, "_" or "$", so 63 characters at most: "A1_$"
// passes, while "1A" and "a b" fail.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

QString checkedIdentifier(const QString &name)
{
    if (!isIdentifier(name))
        throw Error(QStringLiteral("Недопустимое имя в запросе: \"%1\"").arg(name));
    return name;
}

// Attach errors are rewritten by attachError with the parameters. A role is then checked by
// requireRole; if that throws, the unique_ptr destroys the new connection, which rolls it back and
// detaches it.
std::unique_ptr<Connection> Connection::open(const ConnectionParams &params)
{
    prepareFirebirdRoot();
    std::unique_ptr<Connection> connection;
    try {
        connection = fb::guarded([&] {
            fb::Status st;
            const auto dpb = connectionBlock(params, false);
            fb::Ref<IProvider> provider(fb::master()->getDispatcher());
            fb::clearStaleErrno();
            IAttachment *att = provider->attachDatabase(st.get(), params.database.toUtf8().constData(),
                                                        unsigned(dpb.size()), dpb.data());
            return std::unique_ptr<Connection>(new Connection(att, params.database));
        });
    } catch (const Error &e) {
        throw attachError(e, params);
    }
    if (!params.role.isEmpty())
        requireRole(*connection, params);
    return connection;
}

// Writes are deferred while the schema is built, and there is no attachError rewriting or role
// check, so errors reach the caller as guarded raises them.
std::unique_ptr<Connection> Connection::create(const ConnectionParams &params)
{
    prepareFirebirdRoot();
    return fb::guarded([&] {
        fb::Status st;
        const auto dpb = connectionBlock(params, true, Writes::Deferred);
        fb::Ref<IProvider> provider(fb::master()->getDispatcher());
        fb::clearStaleErrno();
        IAttachment *att = provider->createDatabase(st.get(), params.database.toUtf8().constData(),
                                                    unsigned(dpb.size()), dpb.data());
        return std::unique_ptr<Connection>(new Connection(att, params.database));
    });
}

// Attaches only to carry the force_write item, which the engine applies on attach, then detaches
// at once.
void Connection::setForcedWrites(const ConnectionParams &params, bool forced)
{
    fb::guarded([&] {
        fb::Status st;
        const auto dpb = connectionBlock(params, false, forced ? Writes::Forced : Writes::Deferred);
        fb::Ref<IProvider> provider(fb::master()->getDispatcher());
        fb::clearStaleErrno();
        IAttachment *att = provider->attachDatabase(st.get(), params.database.toUtf8().constData(),
                                                    unsigned(dpb.size()), dpb.data());
        att->detach(st.get());
    });
}

// Registering here, once the attachment exists, lets the registry roll back and detach it at an
// unplanned ending.
Connection::Connection(IAttachment *attachment, QString database)
    : m_attachment(attachment), m_database(std::move(database))
{
    AttachmentRegistry::add(this);
}

Connection::~Connection()
{
    if (!AttachmentRegistry::remove(this))
        return; // rolled back and detached already by an interrupted ending
    fb::Status st;
    // Work nobody committed is not meant to be kept: a command that failed half way
    // must not leave its first statements behind.
    for (ITransaction *transaction : {m_command, m_transaction}) {
        if (!transaction)
            continue;
        try {
            transaction->rollback(st.get());
        } catch (const FbException &) {
            // Only a successful rollback releases the interface, so after a failure it is released
            // here.
            transaction->release();
        }
    }
    fb::clearStaleErrno();
    try {
        m_attachment->detach(st.get());
    } catch (const FbException &) {
        m_attachment->release();
    }
}

// Read-write, read committed with record versions, and no wait, so a lock conflict fails at once
// instead of blocking.
ITransaction *Connection::startTransaction()
{
    return fb::guarded([&] {
        fb::Status st;
        IXpbBuilder *tpb = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st.get(), isc_tpb_write);
        tpb->insertTag(st.get(), isc_tpb_read_committed);
        tpb->insertTag(st.get(), isc_tpb_rec_version);
        tpb->insertTag(st.get(), isc_tpb_nowait);
        ITransaction *transaction = m_attachment->startTransaction(st.get(), tpb->getBufferLength(st.get()),
                                                                   tpb->getBuffer(st.get()));
        tpb->dispose();
        return transaction;
    });
}

ITransaction *Connection::activeTransaction()
{
    // The reference makes the newly started transaction land in whichever slot current() chose,
    // reading or command.
    ITransaction *&transaction = current();
    if (!transaction)
        transaction = startTransaction();
    return transaction;
}

void Connection::markWritten()
{
    // Writes inside a command belong to the command's transaction and end with it; only writes
    // outside any command are flagged for endReading.
    if (m_commandDepth == 0)
        m_pendingWrites = true;
}

// keep commits, otherwise the work is rolled back. A failed rollback releases the interface,
// clears the slot and still throws. The pending-write flag is cleared only when the slot ended is
// the reading one, found by comparing addresses; an empty reading slot just clears that flag.
void Connection::endTransaction(ITransaction *&transaction, bool keep)
{
    if (transaction) {
        if (keep) {
            // A failed commit leaves the transaction open, for its owner to roll back.
            fb::guarded([&] {
                fb::Status st;
                transaction->commit(st.get());
            });
        } else {
            fb::Status st;
            try {
                transaction->rollback(st.get());
            } catch (const FbException &e) {
                // The attachment is broken; the server drops the work with it.
                transaction->release();
                transaction = nullptr;
                if (&transaction == &m_transaction)
                    m_pendingWrites = false;
                throw Error(fb::formatStatus(e.getStatus()), fb::errorCodes(e.getStatus()));
            }
        }
        transaction = nullptr;
    }
    if (&transaction == &m_transaction)
        m_pendingWrites = false;
}

void Connection::leaveCommand()
{
    // Only the outermost leave ends the command transaction, and always by rollback, because
    // commit() has already cleared the slot for committed work. Going from depth 2 to 1 returns
    // here; going from 1 to 0 rolls back.
    if (--m_commandDepth > 0 || !m_command)
        return;
    try {
        endTransaction(m_command, false);
    } catch (const Error &) {
        // The connection is gone; the server drops the uncommitted work itself.
    }
}

// Every statement is logged, then prepared in the current transaction, so preparing alone already
// opens one when none is open.
Statement Connection::prepare(const QString &sql)
{
    StatementLog::note(sql);
    return fb::guarded([&] {
        fb::Status st;
        IStatement *stmt = m_attachment->prepare(st.get(), activeTransaction(), 0, sql.toUtf8().constData(),
                                                 SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        return Statement(this, stmt);
    });
}

void Connection::execute(const QString &sql, const std::vector<Value> &params)
{
    prepare(sql).execute(params);
}

Cursor Connection::query(const QString &sql, const std::vector<Value> &params)
{
    // The Statement is moved to the heap and handed to the Cursor, so it lives as long as the
    // cursor reads from it.
    auto statement = std::make_unique<Statement>(prepare(sql));
    Cursor cursor = statement->open(params);
    cursor.keepStatement(std::move(statement));
    return cursor;
}

void Connection::commit()
{
    endTransaction(current(), true);
}

void Connection::rollback()
{
    endTransaction(current(), false);
}

// Returns early when there is no reading transaction or a command is running. Otherwise it rolls
// back and reports if writes were flagged, and commits when nothing was written.
void Connection::endReading()
{
    if (!m_transaction || m_commandDepth > 0)
        return;
    if (m_pendingWrites) {
        qCritical("%s: writes made outside a command were rolled back", qUtf8Printable(m_database));
        endTransaction(m_transaction, false);
        return;
    }
    endTransaction(m_transaction, true);
}

int64_t Connection::nextId(const QString &generator)
{
    // The generator name goes into the SQL text, so it is checked first; GEN_ID with step 1
    // increments the generator and returns the new value.
    Cursor c = query(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(checkedIdentifier(generator)));
    c.next();
    return c.toInt64(0);
}

QStringList Connection::columnNames(const QString &table)
{
    // Prepares a SELECT * without executing it, only to read the column names from its metadata.
    return prepare(QStringLiteral("SELECT * FROM %1").arg(checkedIdentifier(table))).columnNames();
}

bool Connection::hasColumn(const QString &table, const QString &column)
{
    return columnNames(table).contains(column, Qt::CaseInsensitive);
}

bool Connection::hasIndex(const QString &index)
{
    // Index names are compared upper-cased, as unquoted names are stored.
    Cursor c = query(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"),
                     {index.toUpper()});
    return c.next();
}

QStringList Connection::userTables()
{
    QStringList names;
    // User tables only: system flag 0 or null, and no view BLR, which leaves out views; TRIM
    // removes the padding of the fixed-length name.
    Cursor c = query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                    "ORDER BY 1"));
    while (c.next())
        names << c.toString(0);
    return names;
}

bool Connection::tableExists(const QString &table)
{
    // Loads every user table name and compares them without regard to case.
    return userTables().contains(table, Qt::CaseInsensitive);
}

} // namespace db
