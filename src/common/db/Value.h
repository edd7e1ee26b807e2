#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>

namespace db {

struct Null {};

// An exact decimal: unscaled * 10^-scale (scale >= 0).
struct Decimal
{
    int64_t unscaled = 0;
    int scale = 0;

    double toDouble() const;
    // The value at another scale, rounded half away from zero when digits are dropped.
    int64_t rescaled(int newScale) const;
    QString toString(QChar separator = u'.') const;
};

// A text stored in a text blob column.
struct TextBlob
{
    QString text;
};

// A value bound to a statement parameter. The server converts it to the
// parameter's declared type, so a text may be bound to an integer column.
using Value = std::variant<Null, int32_t, int64_t, double, Decimal, QString, QDate, TextBlob>;

} // namespace db
