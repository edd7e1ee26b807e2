/*
 * Builds mtbCheckMath from mtbLoad. LineClassifier decides each row's kind in turn and keeps the
 * last rate number, so a number that goes down ends the walk. CheckFormula copies each rate and
 * resource row and parses its quantities and money, treating unreadable text as zero. It then
 * recomputes the amount as price times quantity, rounded by RoundEx, and stores its difference
 * from the printed amount.
 */
#include "checker/CheckFormula.h"

#include "checker/CodeClass.h"
#include "checker/RoundEx.h"
#include "common/money/RoundFun.h"
#include "common/RegionalFormat.h"
#include "common/AppError.h"
#include "common/UserInteraction.h"
#include "common/text/TextRoutines.h"

#include <stdexcept>

namespace verdix {

namespace {

// Reads the text in the regional number form; a blank or unreadable text gives 0.
double numberOrZero(const QString &text)
{
    bool ok = false;
    const double value = RegionalFormat::current().textToNumber(text, &ok);
    return ok ? value : 0;
}

Money moneyOrZero(const QString &text)
{
    return Money::fromText(text).value_or(Money());
}

} // namespace

// Each row is tested in this order. The row "1" / "2" is the row of column numbers. A first part
// before "." that is not all digits is not a line. "12.3" is a resource. "12" is a rate, unless it
// is below the last rate (for example "5" after "12"), which ends the estimate. A number too large
// for qulonglong is still a rate but leaves m_lastRate unchanged.
LineType LineClassifier::classify(const LoadRow &row)
{
    if (row.NUM.trimmed() == u"1" && row.KODE.trimmed() == u"2")
        return LineType::NotALine;
    const QString number = GetField(row.NUM, 1, QStringLiteral("."));
    if (!IsDigitsText(number))
        return LineType::NotALine;
    if (row.NUM.contains(u'.') && IsDigitsText(GetField(row.NUM, 2, QStringLiteral("."))))
        return LineType::Resource;
    bool ok = false;
    const qulonglong rate = number.toULongLong(&ok);
    if (ok && rate < m_lastRate)
        return LineType::End;
    if (ok)
        m_lastRate = rate;
    return LineType::Rate;
}

CheckMathTable CheckFormula(const LoadTable &mtbLoad, bool roundSumma, UserInteraction &ui)
{
    CheckMathTable lines;
    LineClassifier classifier;
    ProgressScope progress(ui, int(mtbLoad.size()));
    for (const LoadRow &row : mtbLoad) {
        progress.step();
        const LineType type = classifier.classify(row);
        if (type == LineType::End)
            break;
        if (type == LineType::NotALine)
            continue;
        CheckMathRow line;
        line.NUM = row.NUM;
        line.KODE = row.KODE;
        line.NAME = row.NAME;
        line.GAUGE = row.GAUGE;
        line.NORMA_R = numberOrZero(row.NORMA_R);
        line.RASHOD = numberOrZero(row.RASHOD);
        line.PRICE = moneyOrZero(row.PRICE);
        line.SUMMA = moneyOrZero(row.SUMMA);
        // A resource is priced by RASHOD and a rate by NORMA_R unless that is 0. For example, a
        // price of 100.00 with NORMA_R 2.5 gives 250.00 before rounding.
        double quantity = line.RASHOD;
        if (type == LineType::Rate) {
            line.TIP = QStringLiteral("1");
            line.KODV = CodeClass(row.KODE);
            if (line.NORMA_R != 0)
                quantity = line.NORMA_R;
        } else {
            line.TIP = QStringLiteral("2");
        }
        // The overflow of the product or of the difference becomes an AppError that names the
        // row's number.
        try {
            line.SUMMA_CHECK = RoundEx(PriceTimes(line.PRICE, quantity), roundSumma);
            line.SUMMA_DIFFER = line.SUMMA - line.SUMMA_CHECK;
        } catch (const std::overflow_error &) {
            throw AppError(QStringLiteral("Строка № %1: цена, умноженная на количество, выходит за пределы сумм.")
                               .arg(row.NUM));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace verdix
