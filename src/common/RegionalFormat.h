#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The decimal separator and short date format through which every
// conversion between text and number or date goes. Taken from the system
// locale, overridable in the settings file.
class RegionalFormat
{
public:
    RegionalFormat(QChar decimalSeparator, QString shortDateFormat);
    static RegionalFormat fromSystem();

    // The format in force for the run (the system's until set).
    static const RegionalFormat &current();
    static void setCurrent(const RegionalFormat &format);

    QChar decimalSeparator() const { return m_decimalSeparator; }
    const QString &shortDateFormat() const { return m_shortDateFormat; }

    // Shortest plain text of the number (up to 15 significant digits), no grouping;
    // an exponent where the plain form would be too long, as "1E-7".
    QString numberToText(double value) const;
    // A number written with this decimal separator (or none); no grouping, no exponent
    // unless written with "E". ok is false for anything else.
    double textToNumber(const QString &text, bool *ok) const;

    QString dateToText(const QDate &date) const;
    QDate textToDate(const QString &text) const;
    // A time of day as "H:mm:ss", the long time form of the regional settings.
    QString timeToText(const QTime &time) const;

private:
    QChar m_decimalSeparator;
    QString m_shortDateFormat;
};
