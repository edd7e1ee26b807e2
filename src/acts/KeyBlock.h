#pragma once

#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

// Keys of one table drawn from its generator in blocks, so that a bulk copy asks
// the server once per block rather than once per row. Unused keys of the last
// block are left as a gap.
class KeyBlock
{
public:
    KeyBlock(db::Connection &connection, QString generator, int blockSize = 1000);
    int64_t next();

private:
    db::Connection &m_connection;
    QString m_generator;
    int m_blockSize;
    int64_t m_next = 0;
    int64_t m_end = 0;
};
