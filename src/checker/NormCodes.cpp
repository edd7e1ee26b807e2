/*
 * Turns an estimate's rate and resource codes into the forms the normative base uses for them.
 */
#include "checker/NormCodes.h"

#include "common/text/TextRoutines.h"

#include <QStringList>

namespace verdix {

namespace {

// Keeps at least one digit: "007" gives "7" and "000" gives "0".
QString withoutLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString NormalizeRateCode(const QString &kode)
{
    if (!kode.contains(u'-'))
        return kode;
    QString code = kode;
    code.remove(u'\r').remove(u'\n').remove(u' ');
    const QStringList parts = code.split(u'-');
    QString result = parts[0];
    // Drops a single zero after the letter: "Е01" gives "Е1" and "Е001" gives "Е01".
    if (result.size() > 1 && result[1] == u'0')
        result.remove(1, 1);
    // Parts after the fourth are ignored and empty parts are skipped, so "Е1--2" gives "Е1-2".
    for (qsizetype i = 1; i < parts.size() && i <= 3; ++i) {
        const QString &part = parts[i];
        if (part.isEmpty())
            continue;
        // Only the leading digits of a part are kept, so "1а" gives "1".
        qsizetype digits = 0;
        while (digits < part.size() && isDigit(part[digits]))
            ++digits;
        if (digits == 0)
            throw CodePartError(QStringLiteral("Часть \"%1\" обоснования %2 не начинается с цифры.").arg(part, kode));
        result += u'-' + withoutLeadingZeros(part.left(digits));
    }
    // Only a Cyrillic Е in first place is replaced; other letters stay as they are.
    if (result.startsWith(u'Е'))
        result[0] = u'E';
    return result;
}

QString NormalizeResourceCode(const QString &kode)
{
    QString code = kode;
    code.remove(u'\r').remove(u'\n');
    // The first word of the trimmed code is padded by PadZero to six characters, e.g. "21950 шт"
    // gives "021950".
    return PadZero(code.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty), 6);
}

} // namespace verdix
