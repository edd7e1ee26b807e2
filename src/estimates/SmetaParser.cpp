/*
 * Recognises the items and resources of an estimate sheet by the numbers in column A: "n" starts
 * item n, and "n.m" is resource m of the current item. ParseSmeta walks the rows below the heading
 * with a small state: the expected item i, the expected resource r, and whether it is inside an
 * item's resources. Cells are read through RowReader, which upper-cases text and throws
 * SmetaParseError with the sheet row for bad numbers. In the prepared layout, rows without a
 * number carry the totals, picked out by keyword.
 */
#include "estimates/SmetaParser.h"

#include "common/RegionalFormat.h"
#include "common/text/TextRoutines.h"

#include <optional>

namespace {

// Grid columns (from 0) of each layout.
struct Columns
{
    int code, tip, kodv, name, unit, quantity, consumption, price, amount;
};

// The plain layout has no TIP or KODV columns (-1, read as empty). The prepared layout shifts
// every column from the name onward by two.
constexpr Columns kPlain{1, -1, -1, 2, 3, 4, 5, 6, 7};
constexpr Columns kPrepared{1, 2, 3, 4, 5, 6, 7, 8, 9};
// In total rows the keyword sits in column D and the value in column J.
constexpr int kItogKeyword = 3;
constexpr int kItogValue = 9;

QString columnLetter(int column)
{
    // Gives single letters only, which is right for columns 0 to 25 and covers every column used
    // here.
    return QString(QChar(u'A' + column));
}

class RowReader
{
public:
    RowReader(const workbook::SheetGrid &grid, int row) : m_grid(grid), m_row(row) {}

    // Grid rows count from 0 and sheet rows from 1.
    int sheetRow() const { return m_row + 1; }
    // A negative column is an absent one and reads as empty. Upper-casing makes codes and keywords
    // compare in upper case.
    QString text(int column) const { return column < 0 ? QString() : m_grid.cell(m_row, column).toUpper(); }
    // The first line of the code cell, up to a "#".
    QString code(int column) const { return GetField(text(column), 1, QStringLiteral("#\r\n")); }

    // An item's quantity: 0 when empty or no number.
    double looseNumber(int column) const
    {
        return RegionalFormat::current().textToNumber(text(column), nullptr);
    }
    Money looseMoney(int column) const { return Money::fromText(text(column)).value_or(Money()); }

    // A resource's numbers: 0 when empty, otherwise they must be numbers.
    double strictNumber(int column, const char *what) const
    {
        const QString t = text(column).trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const double value = RegionalFormat::current().textToNumber(t, &ok);
        if (!ok)
            notANumber(column, what, t);
        return value;
    }
    Money strictMoney(int column, const char *what) const
    {
        const QString t = text(column).trimmed();
        if (t.isEmpty())
            return {};
        const std::optional<Money> value = Money::fromText(t);
        if (!value)
            notANumber(column, what, t);
        // notANumber never returns, so *value is reached only when value holds a number.
        return *value;
    }

private:
    [[noreturn]] void notANumber(int column, const char *what, const QString &t) const
    {
        throw SmetaParseError(sheetRow(), QStringLiteral("Строка листа %1, столбец %2 (%3): \"%4\" не число.")
                                              .arg(sheetRow())
                                              .arg(columnLetter(column), QString::fromUtf8(what), t));
    }

    const workbook::SheetGrid &m_grid;
    int m_row;
};

void takeItog(LoadItogRec &itog, const QString &keyword, const QString &value)
{
    // Each total answers to an I_ keyword and a V_ keyword; SUMMA takes I_S_STR or V_SUMMA. A
    // later row with the same keyword replaces the earlier value, and unknown keywords are
    // ignored.
    struct Keyword
    {
        const char16_t *i, *v;
        QString LoadItogRec::*total;
    };
    static const Keyword keywords[] = {
        {u"I_TRUD", u"V_TRUD", &LoadItogRec::TRUD},       {u"I_ZP", u"V_ZP", &LoadItogRec::ZP},
        {u"I_MASH", u"V_MASH", &LoadItogRec::MASH},       {u"I_MAT", u"V_MAT", &LoadItogRec::MAT},
        {u"I_OBO", u"V_OBO", &LoadItogRec::OBO},          {u"I_TRANSP", u"V_TRANSP", &LoadItogRec::TRANSP},
        {u"I_SKLAD", u"V_SKLAD", &LoadItogRec::SKLAD},    {u"I_PER", u"V_PER", &LoadItogRec::PER},
        {u"I_S_STR", u"V_SUMMA", &LoadItogRec::SUMMA},
    };
    for (const Keyword &k : keywords)
        if (keyword == k.i || keyword == k.v)
            itog.*k.total = value;
}

} // namespace

SmetaParseError::SmetaParseError(int sheetRow, const QString &message)
    : AppError(message), m_sheetRow(sheetRow)
{
}

ParsedSmeta ParseSmeta(const workbook::SheetGrid &grid, SmetaLayout layout)
{
    const Columns &c = layout == SmetaLayout::Prepared ? kPrepared : kPlain;
    ParsedSmeta out;
    int i = 1;             // the item number expected
    bool inResources = false;
    int r = 0;             // the resource number expected

    for (int row = SmetaHeadingRows; row < grid.rowCount(); ++row) {
        const RowReader line(grid, row);
        const QString number = line.text(0);
        // A row with an empty column A is never an item or a resource; only the prepared layout
        // checks it for a total.
        if (number.isEmpty()) {
            if (layout == SmetaLayout::Prepared)
                takeItog(out.itog, line.text(kItogKeyword).trimmed(), line.text(kItogValue));
            continue;
        }
        const QString itemPart = GetField(number, 1, QStringLiteral("."));
        const QString resourcePart = GetField(number, 2, QStringLiteral("."));
        // Rows whose part before the first dot is not a number, such as headings, are skipped.
        if (!IsNumberText(itemPart))
            continue;

        // While reading resources, a bare i + 1 closes the current item. Example: after item 3
        // with rows "3.1" and "3.2", a row "4" starts item 4. Any other bare number falls through
        // to the resource branch, where its empty resource part fails toInt and throws the
        // numbering error.
        if (inResources && resourcePart.isEmpty() && itemPart.toInt() == i + 1) {
            inResources = false;
            ++i;
        }

        // This branch runs before the first item and right after an advance. Before item 1, rows
        // whose number is not 1 are skipped.
        if (!inResources) {
            bool ok = false;
            const int n = itemPart.toInt(&ok);
            if (!ok)
                throw SmetaParseError(line.sheetRow(),
                                      QStringLiteral("Строка листа %1: номер позиции \"%2\" не целое число.")
                                          .arg(line.sheetRow())
                                          .arg(itemPart));
            if (n != i)
                continue;
            LoadItemRec item;
            item.NUM = i;
            item.KODE = line.code(c.code);
            item.TIP = line.text(c.tip);
            item.KODV = line.text(c.kodv);
            item.NAME = line.text(c.name);
            item.KODI = line.text(c.unit);
            item.KOL = line.looseNumber(c.quantity);
            item.PRICE = line.looseMoney(c.price);
            item.SUMMA = line.looseMoney(c.amount);
            item.sheetRow = line.sheetRow();
            out.items.push_back(std::move(item));
            // The first resource expected for the new item is 1.
            inResources = true;
            r = 1;
            continue;
        }

        bool ok = false;
        const int m = resourcePart.toInt(&ok);
        if (!ok)
            throw SmetaParseError(line.sheetRow(),
                                  QStringLiteral("Строка листа %1: номер \"%2\" нарушает нумерацию: "
                                                 "ожидался ресурс позиции %3 или позиция %4.")
                                      .arg(line.sheetRow())
                                      .arg(number.trimmed())
                                      .arg(i)
                                      .arg(i + 1));
        LoadResRec res;
        res.KODR = line.code(c.code);
        res.TIP = line.text(c.tip);
        res.KODV = line.text(c.kodv);
        res.NAME = line.text(c.name);
        res.KODI = line.text(c.unit);
        // The cells are checked before the number match, so a bad number in a resource row throws
        // even when the row is out of sequence and would be skipped.
        res.NORMAR = line.strictNumber(c.quantity, "норма");
        res.RASHOD = line.strictNumber(c.consumption, "расход");
        res.PRICE = line.strictMoney(c.price, "цена");
        res.SUMMA = line.strictMoney(c.amount, "сумма");
        res.sheetRow = line.sheetRow();
        // Out-of-sequence resources are skipped without moving r. Example: rows 3.1, 3.3, 3.2 keep
        // 3.1 and 3.2 and drop 3.3.
        if (m != r)
            continue;
        res.NUM = r++;
        // out.items is not empty here, because inResources becomes true only after an item has
        // been pushed.
        out.items.back().resources.push_back(std::move(res));
        ++out.resourceCount;
    }
    return out;
}
