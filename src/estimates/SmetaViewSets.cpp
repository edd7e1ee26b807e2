/*
 * Builds the read-only datasets behind the estimate views. Each is a DataSet over one table with a
 * fixed SELECT; the item and totals sets take the estimate key as their parameter, and each
 * resource set is bound to the KOD of its item set's current row through setMaster. Name columns
 * show only their first kShownNameLength characters. Fields are made read-only after each open,
 * because the field list exists only then. LoadSmetaSets::open reads the tab's five sets;
 * SelectSmSmetaView both narrows and opens the dialog's set.
 */
#include "estimates/SmetaViewSets.h"

namespace {

// A dataset that never writes: every field read-only, no generator to append with.
std::unique_ptr<DataSet> readOnlySet(db::Connection &smeta, const char *table, const QString &sql,
                                     std::vector<db::Value> params = {})
{
    auto set = std::make_unique<DataSet>(&smeta, QLatin1String(table), QString());
    set->setSelect(sql, std::move(params));
    return set;
}

// Only the shown text is cut, so a 700-character NAME shows its first 500 characters.
void showShortName(DataSet &set, const QString &field)
{
    set.setDisplay(field, [](const QVariant &v) { return v.toString().left(kShownNameLength); });
}

// Read-only for every field the dataset has (known once it is open).
void freeze(DataSet &set)
{
    // Both open paths call this right after opening, so the read-only flags cover the fields of
    // the select just read.
    for (const QString &field : set.fieldNames())
        set.setReadOnly(field);
}

// The two NULL placeholder columns of the totals select are cast to VARCHAR so they have a type;
// the constructor blanks their captions.
const QString kItogEmptyColumns[] = {QStringLiteral("EMPTY_1"), QStringLiteral("EMPTY_2")};

} // namespace

LoadSmetaSets::LoadSmetaSets(db::Connection &smeta, int kodSmeta)
{
    // One parameter list, the estimate key as a 32-bit integer, is bound to the single ? of each
    // item and totals select.
    const std::vector<db::Value> estimate{int32_t(kodSmeta)};
    ibLoadSmeta = readOnlySet(smeta, "LOAD_SMETA",
                              QStringLiteral("SELECT KOD, KOD_SMETA, KOD_RAZDEL, NUM, KODE, KODV, NAME AS \"Name_Rab\", "
                                             "KODI, KOL, PRICE, SUMMA FROM LOAD_SMETA WHERE KOD_SMETA = ? ORDER BY KOD"),
                              estimate);
    // This select gets no parameter here; setMaster below fills its ? from the KOD of
    // ibLoadSmeta's current row (ibSmRes likewise from ibSmSmeta).
    ibLoadRes = readOnlySet(smeta, "LOAD_RES",
                            QStringLiteral("SELECT KOD, NUM, KODR, KODM, NAME AS \"Name_Res\", KODI, NORMAR, RASHOD, "
                                           "PRICE, SUMMA FROM LOAD_RES WHERE KOD_LOAD_SMETA = ? ORDER BY NUM"));
    ibSmSmeta = readOnlySet(smeta, "SM_SMETA",
                            QStringLiteral("SELECT KOD, KOD_SMETA, KOD_RAZDEL, NUM, TIP, KODV, KODE, NAME AS \"Name_Rab\", "
                                           "KODI, KOL, PRICE, SUMMA, TIPBOOK FROM SM_SMETA WHERE KOD_SMETA = ? "
                                           "ORDER BY KOD"),
                            estimate);
    ibSmRes = readOnlySet(smeta, "SM_RES",
                          QStringLiteral("SELECT KOD, NUM, KODR, KODM, KODV, NAME AS \"Name_Res\", KODI, NORMAR, RASHOD, "
                                         "PRICE, SUMMA FROM SM_RES WHERE KOD_SM_SMETA = ? ORDER BY NUM"));
    ibItogSmeta = readOnlySet(smeta, "ITOG_SMETA",
                              QStringLiteral("SELECT KOD, CAST(NULL AS VARCHAR(1)) AS EMPTY_1, "
                                             "CAST(NULL AS VARCHAR(1)) AS EMPTY_2, TRUD, ZP, MASH, MAT, OBO, TRANSP, "
                                             "SKLAD, SUMMA FROM ITOG_SMETA WHERE KOD_SMETA = ? ORDER BY KOD"),
                              estimate);

    // The master links are set before any open, so a detail has its key source the first time it
    // is read.
    ibLoadRes->setMaster(ibLoadSmeta.get(), {QStringLiteral("KOD")});
    ibSmRes->setMaster(ibSmSmeta.get(), {QStringLiteral("KOD")});
    for (DataSet *items : {ibLoadSmeta.get(), ibSmSmeta.get()})
        showShortName(*items, QStringLiteral("Name_Rab"));
    for (DataSet *resources : {ibLoadRes.get(), ibSmRes.get()})
        showShortName(*resources, QStringLiteral("Name_Res"));
    for (const QString &field : kItogEmptyColumns)
        ibItogSmeta->setCaption(field, QString());
}

void LoadSmetaSets::open()
{
    // Closed first, so that a master read again does not read its detail twice; masters
    // then open before their details, which open on the master's current row.
    close();
    // Each master comes before its detail in this list, and each set is frozen as soon as it is
    // open.
    for (DataSet *set : {ibLoadSmeta.get(), ibLoadRes.get(), ibSmSmeta.get(), ibSmRes.get(), ibItogSmeta.get()}) {
        set->open();
        freeze(*set);
    }
}

void LoadSmetaSets::close()
{
    // Details close before their masters.
    for (DataSet *set : {ibLoadRes.get(), ibLoadSmeta.get(), ibSmRes.get(), ibSmSmeta.get(), ibItogSmeta.get()})
        set->close();
}

std::unique_ptr<DataSet> SmSmetaViewSet(db::Connection &smeta)
{
    // The empty select is replaced by SelectSmSmetaView before the set is ever opened.
    return readOnlySet(smeta, "SM_SMETA", QString());
}

void SelectSmSmetaView(DataSet &set, int kodSmeta)
{
    // Unlike the tab's SM_SMETA set, NAME is selected whole with no display cut, and TIP, KODV and
    // TIPBOOK are left out.
    set.setSelect(QStringLiteral("SELECT KOD, KOD_SMETA, KOD_RAZDEL, NUM, KODE, NAME, KODI, KOL, PRICE, SUMMA "
                                 "FROM SM_SMETA WHERE KOD_SMETA = ? ORDER BY KOD"),
                  {int32_t(kodSmeta)});
    set.open();
    freeze(set);
}
