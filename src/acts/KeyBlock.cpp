/*
 * Hands out keys from a block reserved in the generator, and reserves m_blockSize more once a
 * block is spent.
 */
#include "acts/KeyBlock.h"

#include "estimates/SmetaRows.h"

KeyBlock::KeyBlock(db::Connection &connection, QString generator, int blockSize)
    : m_connection(connection), m_generator(std::move(generator)), m_blockSize(blockSize)
{
}

int64_t KeyBlock::next()
{
    // Both start at zero, so the first call reserves; e.g. a block of 1000 from 5000 serves 5000
    // to 5999.
    if (m_next == m_end) {
        m_next = SmetaRows::reserveKeys(m_connection, m_generator, m_blockSize);
        m_end = m_next + m_blockSize;
    }
    return m_next++;
}
