#pragma once

#include "common/AppError.h"

namespace db {

// A failure of the database layer; carries the server's own message.
class Error : public AppError
{
public:
    using AppError::AppError;
};

} // namespace db
