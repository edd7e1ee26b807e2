#pragma once

#include "common/money/Decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>

namespace db {

struct Null {};

using Decimal = ::Decimal;

// A text stored in a text blob column.
struct TextBlob
{
    QString text;
};

// A value bound to a statement parameter. The server converts it to the
// parameter's declared type, so a text may be bound to an integer column.
using Value = std::variant<Null, int32_t, int64_t, double, Decimal, QString, QDate, TextBlob>;

} // namespace db
