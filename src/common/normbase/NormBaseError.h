#pragma once

#include "db/DbError.h"

// A failure of the normative base: a folder or table that cannot be read, or a
// look-up while the base is not connected. A kind of db::Error, so the handlers
// that report database failures report these the same way.
class NormBaseError : public db::Error
{
public:
    using db::Error::Error;
};
