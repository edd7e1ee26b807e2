/*
 * Holds the decimal and group separators and the short date format used to turn numbers, amounts
 * and dates into text and back. One process-wide instance is built from the system locale on first
 * use, and setCurrent can replace it.
 */
#include "common/RegionalFormat.h"

#include <QLocale>

namespace {
RegionalFormat &currentFormat()
{
    static RegionalFormat format = RegionalFormat::fromSystem();
    return format;
}
} // namespace

RegionalFormat::RegionalFormat(QChar decimalSeparator, QString shortDateFormat, QChar groupSeparator)
    : m_decimalSeparator(decimalSeparator), m_groupSeparator(groupSeparator), m_shortDateFormat(std::move(shortDateFormat))
{
    if (m_groupSeparator.isNull() || m_groupSeparator == m_decimalSeparator)
        m_groupSeparator = m_decimalSeparator == u',' ? QChar(0x00A0) : QChar(u',');
}

RegionalFormat RegionalFormat::fromSystem()
{
    const QLocale system = QLocale::system();
    const QString sep = system.decimalPoint();
    const QString group = system.groupSeparator();
    // The C locale's short date names the month in English ("14 Dec 2026"): the forms
    // and screens take the day-month-year digits of the Russian format instead.
    const QString date = system.language() == QLocale::C ? QStringLiteral("dd.MM.yyyy")
                                                         : system.dateFormat(QLocale::ShortFormat);
    // An empty locale decimal separator falls back to a point; an empty group separator is passed
    // as null for the constructor to choose.
    return RegionalFormat(sep.isEmpty() ? QChar(u'.') : sep.front(), date, group.isEmpty() ? QChar() : group.front());
}

const RegionalFormat &RegionalFormat::current()
{
    return currentFormat();
}

void RegionalFormat::setCurrent(const RegionalFormat &format)
{
    currentFormat() = format;
}

QString RegionalFormat::numberToText(double value) const
{
    // Fifteen significant digits make 0.1 print as 0.1 rather than with its binary tail.
    QString text = QString::number(value, 'g', 15);
    // Qt writes "1e-07"; the plain form of the settings writes "1E-7".
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(u'-');
        exponent.remove(u'+').remove(u'-');
        // With the leading exponent zeros removed, "1e+20" becomes "1E20".
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = text.left(e) + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    text.replace(u'.', m_decimalSeparator);
    return text;
}

double RegionalFormat::textToNumber(const QString &text, bool *ok) const
{
    QString t = text.trimmed();
    bool valid = !t.isEmpty();
    if (valid && m_decimalSeparator != u'.') {
        // With a comma separator a point is refused, so "1.5" is invalid rather than misread.
        if (t.contains(u'.'))
            valid = false;
        t.replace(m_decimalSeparator, u'.');
    }
    double value = 0.0;
    if (valid) {
        // Group separators or spaces inside the text make it invalid.
        for (const QChar c : t)
            if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
                valid = false;
    }
    if (valid)
        value = t.toDouble(&valid);
    if (ok)
        *ok = valid;
    return valid ? value : 0.0;
}

QString RegionalFormat::amountToText(const Decimal &amount) const
{
    QString text = (amount.scale < 2 ? Decimal{amount.rescaled(2), 2} : amount).toString(m_decimalSeparator);
    // The digits past the second decimal that the amount has are shown, not rounded away.
    for (int scale = amount.scale; scale > 2 && text.endsWith(u'0'); --scale)
        text.chop(1);
    const qsizetype digits = text.indexOf(m_decimalSeparator);
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    // Groups of three are counted left from the decimal separator, never before the first digit or
    // the minus: 1234567.89 becomes 1,234,567.89 with point decimals.
    for (qsizetype at = digits - 3; at > first; at -= 3)
        text.insert(at, m_groupSeparator);
    return text;
}

QString RegionalFormat::dateToText(const QDate &date) const
{
    return date.isValid() ? date.toString(m_shortDateFormat) : QString();
}

QDate RegionalFormat::textToDate(const QString &text) const
{
    return QDate::fromString(text.trimmed(), m_shortDateFormat);
}

QString RegionalFormat::timeToText(const QTime &time) const
{
    // The time format is fixed whatever the locale, with the hour unpadded.
    return time.isValid() ? time.toString(QStringLiteral("H:mm:ss")) : QString();
}
