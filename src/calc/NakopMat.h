#pragma once

#include "common/money/Money.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Connection;
}
class UserInteraction;

// The material list of an act (NAKOP_MAT): one row per resource code, or per basis
// code of a line that is itself a cost, with the month's quantity.

struct NakopMatRow
{
    int KOD = 0, KOD_AKT = 0, KOD_MONTH = 0, KOD_AKT_RES = 0, KOD_AKT_MAT = 0, RAZDEL = 0;
    QString KODR, KODM, KODV;
    double KOL = 0;
    Money PRICE;
    int STATUS = 0;       // price mark: 1 once the price was edited and not yet carried
    int STATUS_COUNT = 0; // counting mark
    QString Name, KodI;   // from AKT_MAT; "-" when it is gone
    Money Summa;          // PRICE × KOL
};

// The act's rows by RAZDEL, KODR.
std::vector<NakopMatRow> ReadNakopMat(db::Connection &work, int kodAkt);

// The list being rebuilt, held until it is written.
class NakopMatList
{
public:
    // Adds a quantity: into the row of the resource code kodR when it is not empty, otherwise
    // into the row of the code KodM; a new row otherwise, priced with Price.
    void Resurs_Material(int kodAKT, int kodMONTH, int kodAktRes, int KodAktMat, int Razdel, const QString &kodR,
                         const QString &KodM, double Rashod, Money Price, const QString &kodV);
    const std::vector<NakopMatRow> &rows() const { return m_rows; }
    void insertInto(db::Connection &work) const;

private:
    std::vector<NakopMatRow> m_rows;
    QHash<QString, size_t> m_byKodr, m_byKodm;
};

// Deletes the act's material rows and gathers them anew from its lines and resources.
// Returns the number of material rows.
int RebuildNakopMat(db::Connection &work, int kodAkt, UserInteraction &ui);

// The counting mark of a material row and of every resource of its act with its code.
// Returns the resource rows changed; throws MissingKeyError for a code the act does not hold.
int SetNakopMatCount(db::Connection &work, int kodAkt, const QString &kodr, int value);
// A material's price edited: PRICE set and the price mark 1.
void SetNakopMatPrice(db::Connection &work, int kodNakopMat, Money price);
// The prices of marked materials carried into the act's resources; marks back to 0.
// Returns the number of materials carried.
int CarryNakopMatPrices(db::Connection &work, int kodAkt, UserInteraction &ui);

// The quantity and the average price of a material over the acts up to and including a
// month, the month an AKT_MONTH key (the project's months in their order).
double GetMatKolToMonth(db::Connection &work, int kodAktMat, int kodAktMonth);
Money GetMatPriceToMonth(db::Connection &work, int kodAktMat, int kodAktMonth);

// A material's quantity and value (PRICE × KOL of each row) over the acts up to a month.
struct MatToMonth
{
    double kol = 0;
    Money value;

    void add(double rowKol, Money rowPrice);
    // The value over the quantity, 0 when the quantity is 0.
    Money averagePrice() const;
};
// The same for every material of an act's estimate, by KOD_AKT_MAT, in one read.
QHash<int, MatToMonth> GetMatToMonthOfAkt(db::Connection &work, int kodAkt, int kodAktMonth);
