#pragma once

#include "common/AppError.h"

// A failure of the normative base: a folder or table that cannot be read, or a
// look-up while the base is not connected.
class NormBaseError : public AppError
{
public:
    using AppError::AppError;
};
