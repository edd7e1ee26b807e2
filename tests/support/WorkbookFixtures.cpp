/*
 * Builds the two estimate workbooks that every fixture writer turns into a file, and computes the
 * grid a sheet reader must produce from each sheet. The cell builders fill FixtureCell in field
 * order, putting a formula's stored result in number or in text. The estimate builders precompute
 * each formula result from the same literal values the sheet holds, so every writer stores
 * identical results. expectedGrid then renders those cells through a fixed RegionalFormat, so a
 * test compares the reader's output with text made from the same description.
 */
#include "WorkbookFixtures.h"

#include "common/RegionalFormat.h"

#include <algorithm>

namespace fixtures {

FixtureCell text(int row, int column, const QString &value)
{
    // The fields the kind does not use stay empty or zero, so a writer reads only the ones its
    // kind names.
    return {row, column, FixtureCell::Kind::Text, value, 0, {}, {}};
}

FixtureCell number(int row, int column, double value)
{
    return {row, column, FixtureCell::Kind::Number, {}, value, {}, {}};
}

FixtureCell date(int row, int column, QDate value)
{
    return {row, column, FixtureCell::Kind::Date, {}, 0, value, {}};
}

FixtureCell formula(int row, int column, const QString &formula, double result)
{
    // The result goes in number, the field Formula cells are read from; the formula is kept
    // without "=".
    return {row, column, FixtureCell::Kind::Formula, {}, result, {}, formula};
}

FixtureCell textFormula(int row, int column, const QString &formula, const QString &result)
{
    // A text result goes in text, as for a Text cell, so expectedGrid treats both kinds alike.
    return {row, column, FixtureCell::Kind::TextFormula, result, 0, {}, formula};
}

FixtureWorkbook plainEstimateWorkbook()
{
    // Each result is the product its formula names: h13 = E13*G13 = 1.5*1200 = 1800, and f14 =
    // E14*E13 = 12.35*1.5, which feeds h14 = F14*G14.
    const double h13 = 1.5 * 1200;
    const double f14 = 12.35 * 1.5;
    const double h14 = f14 * 950.5;
    const double f15 = 0.3 * 1.5;
    const double h15 = f15 * 45678.91;
    const double h16 = 250 * 1234.56;
    const double f17 = 2.0 * 250;
    const double h17 = f17 * 1000;

    // A heading block, column headers in row 11, the column-number row 12, and two work lines (13
    // and 16), each followed by its resources. After them come a total in H19 summing H13:H17, a
    // signature row with a negative and a seven-digit number, and C21, a text formula copying C20.
    // C14 holds a line break.
    FixtureSheet smeta{QStringLiteral("Смета"), {
        text(1, 1, QStringLiteral("ЛОКАЛЬНАЯ СМЕТА № 02-01-01")),
        text(2, 1, QStringLiteral("на строительство склада")),
        text(3, 1, QStringLiteral("Составлена")), date(3, 3, QDate(2024, 3, 15)),
        text(5, 1, QStringLiteral("Основание: чертежи 45-12")),
        text(7, 1, QStringLiteral("-")), text(7, 2, QStringLiteral("-")),
        text(8, 1, QStringLiteral("-")), text(8, 2, QStringLiteral("-")),
        text(11, 1, QStringLiteral("№ п/п")), text(11, 2, QStringLiteral("Шифр")),
        text(11, 3, QStringLiteral("Наименование работ и затрат")), text(11, 4, QStringLiteral("Ед. изм.")),
        text(11, 5, QStringLiteral("Количество")), text(11, 6, QStringLiteral("Расход")),
        text(11, 7, QStringLiteral("Цена")), text(11, 8, QStringLiteral("Сумма")),
        number(12, 1, 1), number(12, 2, 2), number(12, 3, 3), number(12, 4, 4),
        number(12, 5, 5), number(12, 6, 6), number(12, 7, 7), number(12, 8, 8),
        text(13, 1, QStringLiteral("1")), text(13, 2, QStringLiteral("Е01-01-001-1")),
        text(13, 3, QStringLiteral("Разработка грунта экскаватором")), text(13, 4, QStringLiteral("1000 м3")),
        number(13, 5, 1.5), number(13, 7, 1200), formula(13, 8, QStringLiteral("E13*G13"), h13),
        text(14, 1, QStringLiteral("1.1")), text(14, 2, QStringLiteral("1-100-30")),
        text(14, 3, QStringLiteral("Рабочий строитель\nсредний разряд 3")), text(14, 4, QStringLiteral("чел.-ч")),
        number(14, 5, 12.35), formula(14, 6, QStringLiteral("E14*E13"), f14), number(14, 7, 950.5),
        formula(14, 8, QStringLiteral("F14*G14"), h14),
        text(15, 1, QStringLiteral("1.2")), text(15, 2, QStringLiteral("101-1234")),
        text(15, 3, QStringLiteral("Трубы стальные")), text(15, 4, QStringLiteral("м")),
        number(15, 5, 0.3), formula(15, 6, QStringLiteral("E15*E13"), f15), number(15, 7, 45678.91),
        formula(15, 8, QStringLiteral("F15*G15"), h15),
        text(16, 1, QStringLiteral("2")), text(16, 2, QStringLiteral("Е11-01-011-1")),
        text(16, 3, QStringLiteral("Устройство подстилающих слоёв")), text(16, 4, QStringLiteral("м3")),
        number(16, 5, 250), number(16, 7, 1234.56), formula(16, 8, QStringLiteral("E16*G16"), h16),
        text(17, 1, QStringLiteral("2.1")), text(17, 2, QStringLiteral("1-100-40")),
        text(17, 3, QStringLiteral("Рабочий строитель средний разряд 4")), text(17, 4, QStringLiteral("чел.-ч")),
        number(17, 5, 2), formula(17, 6, QStringLiteral("E17*E16"), f17), number(17, 7, 1000),
        formula(17, 8, QStringLiteral("F17*G17"), h17),
        text(19, 3, QStringLiteral("Итого по смете")),
        formula(19, 8, QStringLiteral("SUM(H13:H17)"), h13 + h14 + h15 + h16 + h17),
        text(20, 1, QStringLiteral("Составил")), text(20, 3, QStringLiteral("Иванов И.И.")),
        number(20, 5, -2.5), number(20, 7, 1234567.891),
        textFormula(21, 3, QStringLiteral("C20"), QStringLiteral("Иванов И.И.")),
    }};
    // Its widest column is 3, below the grid's minimum width of 6, so expectedGrid pads it.
    FixtureSheet narrow{QStringLiteral("Узкий"), {
        text(1, 1, QStringLiteral("Код")), text(1, 2, QStringLiteral("Наименование")), number(2, 3, 3),
    }};
    // Its widest column is 14, past the maximum of 10; row 3 puts text in columns 10 and 11, on
    // either side of that limit.
    FixtureSheet wide{QStringLiteral("Широкий"), {
        text(1, 1, QStringLiteral("Начало")),
        text(3, 10, QStringLiteral("десятый")), text(3, 11, QStringLiteral("одиннадцатый")),
        number(5, 14, 14),
    }};
    // A sheet whose name has the form of a cell reference.
    FixtureSheet f5{QStringLiteral("F5"), {text(1, 1, QStringLiteral("Лист F5")), number(2, 2, 5)}};
    // The smallest sheet: one row and one column, which expectedGrid still widens to 6.
    FixtureSheet single{QStringLiteral("Одна ячейка"), {text(1, 1, QStringLiteral("A1"))}};
    // "Смета" comes first in the workbook.
    return {{smeta, narrow, wide, f5, single}};
}

FixtureWorkbook preparedEstimateWorkbook()
{
    const double j13 = 1.5 * 1200;
    const double h14 = 12.35 * 1.5;
    const double j14 = h14 * 950.5;
    const double h15 = 0.3 * 1.5;
    const double j15 = h15 * 45678.91;

    // The title sheet comes first, so the estimate is not the workbook's first sheet.
    FixtureSheet title{QStringLiteral("Титул"), {
        text(1, 1, QStringLiteral("Смета подготовлена для Kamdor")), date(2, 1, QDate(2024, 4, 1)),
    }};
    // Column 3 holds a one-letter type and column 4 a number. Rows 17 to 19 pair names in column 4
    // with values in column 10; 18.525 is the decimal value of 12.35*1.5, the rate in H14.
    FixtureSheet f5{QStringLiteral("ф5"), {
        text(1, 1, QStringLiteral("ЛОКАЛЬНАЯ СМЕТА (подготовлена)")),
        text(3, 1, QStringLiteral("Дата")), date(3, 2, QDate(2024, 2, 29)),
        text(11, 1, QStringLiteral("№")), text(11, 2, QStringLiteral("Шифр")), text(11, 3, QStringLiteral("Тип")),
        text(11, 4, QStringLiteral("Опред.")), text(11, 5, QStringLiteral("Наименование")),
        text(11, 6, QStringLiteral("Ед. изм.")), text(11, 7, QStringLiteral("Кол-во")),
        text(11, 8, QStringLiteral("Расход")), text(11, 9, QStringLiteral("Цена")), text(11, 10, QStringLiteral("Сумма")),
        number(12, 1, 1), number(12, 2, 2), number(12, 3, 3), number(12, 4, 4), number(12, 5, 5),
        number(12, 6, 6), number(12, 7, 7), number(12, 8, 8), number(12, 9, 9), number(12, 10, 10),
        text(13, 1, QStringLiteral("1")), text(13, 2, QStringLiteral("Е01-01-001-1")), text(13, 3, QStringLiteral("Р")),
        text(13, 4, QStringLiteral("1")), text(13, 5, QStringLiteral("Разработка грунта")),
        text(13, 6, QStringLiteral("1000 м3")), number(13, 7, 1.5), number(13, 9, 1200),
        formula(13, 10, QStringLiteral("G13*I13"), j13),
        text(14, 1, QStringLiteral("1.1")), text(14, 2, QStringLiteral("1-100-30")), text(14, 3, QStringLiteral("Т")),
        text(14, 4, QStringLiteral("2")), text(14, 5, QStringLiteral("Рабочий")), text(14, 6, QStringLiteral("чел.-ч")),
        number(14, 7, 12.35), formula(14, 8, QStringLiteral("G14*G13"), h14), number(14, 9, 950.5),
        formula(14, 10, QStringLiteral("H14*I14"), j14),
        text(15, 1, QStringLiteral("1.2")), text(15, 2, QStringLiteral("101-1234")), text(15, 3, QStringLiteral("М")),
        text(15, 4, QStringLiteral("4")), text(15, 5, QStringLiteral("Трубы")), text(15, 6, QStringLiteral("м")),
        number(15, 7, 0.3), formula(15, 8, QStringLiteral("G15*G13"), h15), number(15, 9, 45678.91),
        formula(15, 10, QStringLiteral("H15*I15"), j15),
        text(17, 4, QStringLiteral("V_SUMMA")), formula(17, 10, QStringLiteral("SUM(J13:J15)"), j13 + j14 + j15),
        text(18, 4, QStringLiteral("v_zp")), number(18, 10, 1000),
        text(19, 4, QStringLiteral("I_TRUD")), number(19, 10, 18.525),
    }};
    // "Титул" precedes "ф5" in the file.
    return {{title, f5}};
}

workbook::SheetGrid expectedGrid(const FixtureSheet &sheet)
{
    // Fixed rather than taken from RegionalFormat::current(), so the expected text does not depend
    // on the machine; the reader must run under the same format for the grids to match.
    const RegionalFormat format(u',', QStringLiteral("dd.MM.yyyy"));
    // rows starts at 1, so a sheet without cells still gets one row.
    int rows = 1;
    int columns = 0;
    for (const FixtureCell &cell : sheet.cells) {
        rows = std::max(rows, cell.row);
        columns = std::max(columns, cell.column);
    }
    // Width is the widest column clamped to 6..10: "Узкий" (3) gets 6, "Широкий" (14) gets 10, and
    // "Смета" keeps 8.
    workbook::SheetGrid grid(rows, std::clamp(columns, 6, 10));
    for (const FixtureCell &cell : sheet.cells) {
        QString value;
        switch (cell.kind) {
        case FixtureCell::Kind::Text:
        case FixtureCell::Kind::TextFormula:
            // A text formula shows its stored text, not the formula.
            value = cell.text;
            break;
        case FixtureCell::Kind::Number:
        case FixtureCell::Kind::Formula:
            // A formula shows its stored result, rendered exactly as a Number cell would be.
            value = format.numberToText(cell.number);
            break;
        case FixtureCell::Kind::Date:
            value = format.dateToText(cell.date);
            break;
        }
        // FixtureCell counts from 1, the grid from 0.
        grid.setCell(cell.row - 1, cell.column - 1, value);
    }
    return grid;
}

double excelSerial(QDate date)
{
    // Counting days from 30 December 1899 agrees with Excel's 1900 system for dates from March
    // 1900 on; for example, 2024-03-15 gives 45366.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

} // namespace fixtures
