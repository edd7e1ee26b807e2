#pragma once

#include "common/AppError.h"

// A check workbook that cannot be written.
class ExportError : public AppError
{
public:
    using AppError::AppError;
};
