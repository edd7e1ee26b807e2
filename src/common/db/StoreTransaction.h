#pragma once

#include "common/db/Connection.h"

// The writes of one command, made durable together in a transaction of the command's
// own: committed when the whole command succeeded, rolled back whole otherwise, and
// not left open after either. A command starts clean: writes pending on the
// connection were made outside any command, a programming error; they are rolled back
// (never committed along with this command) and the command fails. A command run
// inside another one joins it: the outermost commits.
class StoreTransaction
{
public:
    explicit StoreTransaction(db::Connection &connection);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;

    void commit();

private:
    db::Connection &m_connection;
    bool m_outermost = false;
    bool m_committed = false;
};
