/*
 * Builds the sixteen cells of each F3 row kind. Every builder starts from heading(), which sets
 * only the number and name. It then writes cells by their form column number through at(), money
 * with MoneyText and shares or quantities with ShareText. values() puts the to-date value in
 * columns 10 and 13 and the month value in column 16; every row kind except headings and surcharge
 * amounts uses it.
 */
#include "reports/F3Rows.h"

#include "reports/ReportText.h"

namespace f3rows {

namespace {

// Column numbers as the form counts them, from 1.
enum Column { N = 1, Name, EdIsm, KolNorm, Kol, Price, St7, KolToDate, ShareToDate, ToDate, KolToDate2,
              // The form counts columns from 1, so at() subtracts one to index the array.
              ShareToDate2, ToDate2, KolMonth, ShareMonth, SummaMonth };

QString &at(F3Columns &columns, Column column)
{
    return columns[size_t(column - 1)];
}

void values(F3Columns &c, const AktFigures &f)
{
    at(c, ToDate) = MoneyText(f.toDate);
    at(c, ToDate2) = MoneyText(f.toDate);
    at(c, SummaMonth) = MoneyText(f.month);
}

} // namespace

F3Columns heading(const QString &n, const QString &name)
{
    F3Columns c;
    at(c, N) = n;
    at(c, Name) = name;
    return c;
}

// The estimate value fills both the price column and column 7. The shares are the to-date and
// month values measured against the estimate.
F3Columns estimate(const QString &n, const QString &name, const AktFigures &f)
{
    F3Columns c = heading(n, name);
    at(c, EdIsm) = QStringLiteral("СУМ");
    at(c, Price) = MoneyText(f.estimate);
    at(c, St7) = MoneyText(f.estimate);
    const QString toDateShare = ShareText(ShareOf(f.toDate, f.estimate));
    at(c, ShareToDate) = toDateShare;
    at(c, ShareToDate2) = toDateShare;
    at(c, ShareMonth) = ShareText(ShareOf(f.month, f.estimate));
    values(c, f);
    return c;
}

F3Columns section(const AktRazdelRow &razdel, const AktFigures &f)
{
    // Section names are indented by two spaces under their estimate heading.
    F3Columns c = heading(razdel.numKod, QStringLiteral("  ") + razdel.name);
    at(c, EdIsm) = razdel.edIsm;
    const QString kol = ShareText(razdel.kol);
    at(c, KolNorm) = kol;
    at(c, Kol) = kol;
    at(c, Price) = MoneyText(f.estimate);
    at(c, St7) = MoneyText(f.estimate);
    const double toDateShare = ShareOf(f.toDate, f.estimate);
    const double monthShare = ShareOf(f.month, f.estimate);
    // Quantities done are the section quantity times the share. For example, if ShareOf gives
    // 0.25, a quantity of 10 shows 2.5.
    at(c, KolToDate) = ShareText(razdel.kol * toDateShare);
    at(c, ShareToDate) = ShareText(toDateShare);
    // Columns 11 and 12 repeat the to-date quantity and share.
    at(c, KolToDate2) = at(c, KolToDate);
    at(c, ShareToDate2) = at(c, ShareToDate);
    at(c, KolMonth) = ShareText(razdel.kol * monthShare);
    at(c, ShareMonth) = ShareText(monthShare);
    values(c, f);
    return c;
}

F3Columns projectEstimate(const QString &n, const QString &name, const AktFigures &f)
{
    F3Columns c = heading(n, name);
    values(c, f);
    return c;
}

F3Columns totals(const QString &label, const AktFigures &f)
{
    F3Columns c = heading(QString(), label);
    values(c, f);
    return c;
}

// Only the month's column is filled, matching where CountF3 and the chain put surcharge amounts.
F3Columns amount(const QString &label, Money value)
{
    F3Columns c = heading(QString(), label);
    at(c, SummaMonth) = MoneyText(value);
    return c;
}

} // namespace f3rows
