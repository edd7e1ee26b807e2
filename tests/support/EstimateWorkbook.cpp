/*
 * Builds both estimate fixtures from one routine. The two differ only in row 5's resource and in
 * row 6's amount. Each is returned after a one-cell title sheet, so the estimate is the second
 * sheet.
 */
#include "EstimateWorkbook.h"

using namespace fixtures;

namespace verdix {

namespace {

// Writes one estimate row across columns 1 to 8 with the unit fixed to м3. A zero norm or
// consumption leaves that cell absent rather than holding 0, as on the two rate rows.
void line(FixtureSheet &sheet, int row, const QString &num, const QString &kode, const QString &name, double norm,
          double rashod, double price, double summa)
{
    sheet.cells.push_back(text(row, 1, num));
    sheet.cells.push_back(text(row, 2, kode));
    sheet.cells.push_back(text(row, 3, name));
    sheet.cells.push_back(text(row, 4, QStringLiteral("м3")));
    if (norm != 0)
        sheet.cells.push_back(number(row, 5, norm));
    if (rashod != 0)
        sheet.cells.push_back(number(row, 6, rashod));
    sheet.cells.push_back(number(row, 7, price));
    sheet.cells.push_back(number(row, 8, summa));
}

FixtureWorkbook estimate(bool clean)
{
    FixtureSheet sheet{QStringLiteral("Смета"), {}};
    sheet.cells = {text(1, 1, QStringLiteral("№")), text(1, 2, QStringLiteral("Обоснование"))};
    for (int c = 1; c <= 8; ++c)
        sheet.cells.push_back(number(2, c, c));
    line(sheet, 3, QStringLiteral("1"), QStringLiteral("Е01-01-005"), QStringLiteral("Бетонирование"), 10, 0, 100, 1000);
    // Resource consumption is the norm times rate 1's 10 units: 1.5 × 10 = 15, and 15 × price 2 =
    // 30.
    line(sheet, 4, QStringLiteral("1.1"), QStringLiteral("21950"), QStringLiteral("Бетон"), 1.5, 15, 2, 30);
    if (clean)
        line(sheet, 5, QStringLiteral("1.2"), QStringLiteral("021951"), QStringLiteral("Щебень"), 2, 20, 1, 20);
    else
        line(sheet, 5, QStringLiteral("1.2"), QStringLiteral("021700"), QStringLiteral("Песок"), 1, 10, 3, 30);
    // Rate 2 has quantity 2 at price 7.5, so its right amount is 15; the checker variant writes
    // 16.
    line(sheet, 6, QStringLiteral("2"), QStringLiteral("C310-1-1"), QStringLiteral("Бетон"), 2, 0, 7.5,
         clean ? 15 : 16);
    sheet.cells.push_back(text(7, 3, QStringLiteral("Итого")));
    sheet.cells.push_back(number(7, 8, 1000));
    return {{FixtureSheet{QStringLiteral("Титул"), {text(1, 1, QStringLiteral("Смета"))}}, sheet}};
}

} // namespace

FixtureWorkbook checkerEstimateWorkbook()
{
    return estimate(false);
}

FixtureWorkbook cleanEstimateWorkbook()
{
    return estimate(true);
}

} // namespace verdix
