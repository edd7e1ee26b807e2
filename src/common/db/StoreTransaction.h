#pragma once

#include "common/db/Connection.h"

// The writes of one command, made durable together. What was pending on the
// connection before the command is committed first, so that a failure rolls back
// the command's own statements and nothing else. Leaving the scope without
// commit() rolls back: an estimate is never left half written.
class StoreTransaction
{
public:
    explicit StoreTransaction(db::Connection &connection) : m_connection(connection) { m_connection.commitRetaining(); }
    ~StoreTransaction()
    {
        if (m_committed)
            return;
        try {
            m_connection.rollbackRetaining();
        } catch (const db::Error &) {
            // The connection is gone; the server drops the uncommitted work itself.
        }
    }
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;

    void commit()
    {
        m_connection.commitRetaining();
        m_committed = true;
    }

private:
    db::Connection &m_connection;
    bool m_committed = false;
};
