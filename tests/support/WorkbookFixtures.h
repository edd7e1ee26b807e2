#pragma once

#include "common/workbook/SheetGrid.h"

#include <QDate>
#include <QString>
#include <vector>

// A workbook described cell by cell, for the fixture writers of every format,
// and the grid the sheet reader must make of each of its sheets.
namespace fixtures {

struct FixtureCell
{
    enum class Kind { Text, Number, Date, Formula, TextFormula };

    int row = 1;    // from 1, as the sheet counts
    int column = 1; // from 1
    Kind kind = Kind::Text;
    QString text;   // Text; the stored result of a TextFormula
    double number = 0; // Number; the stored result of a Formula
    QDate date;     // Date
    QString formula; // Excel's A1 form without "="
};

FixtureCell text(int row, int column, const QString &value);
FixtureCell number(int row, int column, double value);
FixtureCell date(int row, int column, QDate value);
FixtureCell formula(int row, int column, const QString &formula, double result);
FixtureCell textFormula(int row, int column, const QString &formula, const QString &result);

struct FixtureSheet
{
    QString name;
    std::vector<FixtureCell> cells; // in row order, each row's cells by column
};

struct FixtureWorkbook
{
    std::vector<FixtureSheet> sheets;
};

// An estimate in the plain layout ("Смета", plus sheets for the grid's size:
// "Узкий", "Широкий", "F5" and "Одна ячейка" holding "A1" alone).
FixtureWorkbook plainEstimateWorkbook();
// An estimate in the prepared layout, on a sheet named "ф5" after a title sheet "Титул".
FixtureWorkbook preparedEstimateWorkbook();

// The grid the reader must make of the sheet under the decimal comma and "dd.MM.yyyy".
workbook::SheetGrid expectedGrid(const FixtureSheet &sheet);

// Excel's serial day number of a date (1900 system).
double excelSerial(QDate date);

} // namespace fixtures
