/*
 * Scopes a command's writes on a connection. The constructor refuses to begin an outermost command
 * while writes are pending, and otherwise enters the command. commit() commits only at the
 * outermost level, and the destructor always leaves the command.
 */
#include "common/db/StoreTransaction.h"

#include <QDebug>

StoreTransaction::StoreTransaction(db::Connection &connection) : m_connection(connection)
{
    // A depth of 0 means no StoreTransaction encloses this one, so this one owns the commit.
    m_outermost = m_connection.commandDepth() == 0;
    if (m_outermost && m_connection.hasPendingWrites()) {
        qCritical("%s: a command found writes made outside any command; they are rolled back",
                  qUtf8Printable(m_connection.database()));
        m_connection.rollback();
        throw db::Error(QStringLiteral("Внутренняя ошибка программы: изменения, сделанные вне команды, "
                                       "отменены. Команда не выполнена."));
    }
    m_connection.enterCommand();
}

StoreTransaction::~StoreTransaction()
{
    // The outermost scope left without commit() rolls the command back.
    m_connection.leaveCommand();
}

void StoreTransaction::commit()
{
    if (m_outermost)
        m_connection.commit();
    m_committed = true;
}
