#pragma once

#include "common/AppError.h"

namespace verdix {

// A check workbook that cannot be written.
class ExportError : public AppError
{
public:
    using AppError::AppError;
};

} // namespace verdix
