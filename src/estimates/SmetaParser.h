#pragma once

#include "common/AppError.h"
#include "common/money/Money.h"
#include "common/workbook/SheetGrid.h"

#include <QString>
#include <stdexcept>
#include <vector>

// The two sheet layouts an estimate comes in: as the estimating program prints
// it, and prepared for Kamdor with the line type and determinant columns and the
// totals rows.
enum class SmetaLayout { Plain, Prepared };

// A resource line of an item, as recognised (texts in upper case).
struct LoadResRec
{
    int NUM = 0; // position within its item, from 1
    QString KODR;
    QString TIP;
    QString KODV;
    QString NAME;
    QString KODI;
    double NORMAR = 0; // norm per unit of the item
    double RASHOD = 0; // consumption for the item's quantity
    Money PRICE;
    Money SUMMA;
    int sheetRow = 0; // from 1, as the spreadsheet numbers it
};

// A priced item with its resources, as recognised.
struct LoadItemRec
{
    int NUM = 0;
    QString KODE;
    QString TIP;
    QString KODV;
    QString NAME;
    QString KODI;
    double KOL = 0;
    Money PRICE;
    Money SUMMA;
    int sheetRow = 0;
    std::vector<LoadResRec> resources;
};

// The totals rows of a prepared sheet, as the texts of their value cells.
struct LoadItogRec
{
    QString SUMMA, ZP, MASH, MAT, OBO, TRANSP, SKLAD, PER, TRUD;
};

struct ParsedSmeta
{
    std::vector<LoadItemRec> items;
    LoadItogRec itog; // filled from a prepared sheet only
    int resourceCount = 0;
};

// A row the recognition cannot go past. The text names the sheet row.
class SmetaParseError : public AppError
{
public:
    SmetaParseError(int sheetRow, const QString &message);
    int sheetRow() const { return m_sheetRow; }

private:
    int m_sheetRow;
};

// The first sheet rows are the printed form's heading and are never read.
constexpr int SmetaHeadingRows = 12;

// Recognises the items, their resources and (prepared layout) the totals of an
// estimate sheet. Items are the rows numbered 1, 2, 3, ... in the first column,
// each followed by its resources numbered n.1, n.2, ...; rows out of sequence are
// passed over. Throws SmetaParseError where the numbering or a resource's number
// cannot be read; nothing is recognised then.
ParsedSmeta ParseSmeta(const workbook::SheetGrid &grid, SmetaLayout layout);
