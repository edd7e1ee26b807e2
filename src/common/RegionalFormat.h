#pragma once

#include "common/money/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

// The decimal separator, digit grouping and short date format through which every
// conversion between text and number or date goes. Taken from the system
// locale, the separator and the date format overridable in the settings file.
class RegionalFormat
{
public:
    // A group separator that is missing or the same as the decimal one becomes a
    // no-break space after a decimal comma and a comma after a decimal point.
    RegionalFormat(QChar decimalSeparator, QString shortDateFormat, QChar groupSeparator = {});
    static RegionalFormat fromSystem();

    // The format in force for the run (the system's until set).
    static const RegionalFormat &current();
    static void setCurrent(const RegionalFormat &format);

    QChar decimalSeparator() const { return m_decimalSeparator; }
    QChar groupSeparator() const { return m_groupSeparator; }
    const QString &shortDateFormat() const { return m_shortDateFormat; }

    // Shortest plain text of the number (up to 15 significant digits), no grouping;
    // an exponent where the plain form would be too long, as "1E-7".
    QString numberToText(double value) const;
    // A number written with this decimal separator (or none); no grouping, no exponent
    // unless written with "E". ok is false for anything else.
    double textToNumber(const QString &text, bool *ok) const;

    // An amount as screens show it: two decimals, or the third and fourth as well where
    // the amount has them, and the digits before the separator grouped in threes
    // ("3 224 630 270,85", "239 065 633,4408").
    QString amountToText(const Decimal &amount) const;

    QString dateToText(const QDate &date) const;
    QDate textToDate(const QString &text) const;
    // A time of day as "H:mm:ss", the long time form of the regional settings.
    QString timeToText(const QTime &time) const;

private:
    QChar m_decimalSeparator;
    QChar m_groupSeparator;
    QString m_shortDateFormat;
};
