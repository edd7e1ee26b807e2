#pragma once

#include "common/AppError.h"

#include <cstdint>
#include <vector>

namespace db {

// A failure of the database layer; carries the server's own message and the
// server's error codes (gds codes of the status vector, outermost first).
class Error : public AppError
{
public:
    explicit Error(const QString &message, std::vector<intptr_t> codes = {})
        : AppError(message), m_codes(std::move(codes))
    {
    }

    const std::vector<intptr_t> &codes() const { return m_codes; }
    bool hasCode(intptr_t code) const;
    // Another transaction changes the same rows now (lock or update conflict, deadlock):
    // nothing is wrong with the command, it may simply be repeated.
    bool isConflict() const;
    QString userText() const override;

private:
    std::vector<intptr_t> m_codes;
};

} // namespace db
