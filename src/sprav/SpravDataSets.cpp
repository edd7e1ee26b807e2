/*
 * Owns the four reference-book datasets on the sprav connection. open() rebuilds them from
 * scratch, and close() and the destructor drop them. The free functions look up year and month
 * names by key.
 */
#include "sprav/SpravDataSets.h"

#include "common/dataset/IBFun.h"
#include "store/DM.h"
#include "store/StoreDataSet.h"

SpravDataSets::SpravDataSets(TfmDM &dm, UserInteraction &ui) : m_dm(dm), m_ui(ui)
{
}

SpravDataSets::~SpravDataSets()
{
    close();
}

void SpravDataSets::open()
{
    // Closing first makes a repeated open() replace the datasets instead of keeping the old ones.
    close();
    db::Connection *sprav = m_dm.ibdbSprav();
    m_year = makeStoreDataSet(sprav, QStringLiteral("SP_YEAR"), QStringLiteral("SELECT * FROM SP_YEAR ORDER BY KOD"),
                              m_ui);
    m_month = makeStoreDataSet(sprav, QStringLiteral("SP_MONTH"), QStringLiteral("SELECT * FROM SP_MONTH"), m_ui);
    m_itog = makeStoreDataSet(sprav, QStringLiteral("SP_ITOG"), QStringLiteral("SELECT * FROM SP_ITOG"), m_ui);
    m_itog->setRefreshAfterPost(false);
    m_opred = makeStoreDataSet(sprav, QStringLiteral("SP_OPRED"),
                               QStringLiteral("SELECT * FROM SP_OPRED ORDER BY KODV"), m_ui);
    // The datasets are opened only after all four have been made.
    for (DataSet *d : {m_year.get(), m_month.get(), m_itog.get(), m_opred.get()})
        d->open();
}

void SpravDataSets::close()
{
    // They are dropped in the reverse order of their making.
    m_opred.reset();
    m_itog.reset();
    m_month.reset();
    m_year.reset();
}

namespace {

QString lookupName(db::Connection &sprav, const QString &table, const QString &kod)
{
    // A blank or whitespace-only key gives "-" without a query.
    if (kod.trimmed().isEmpty())
        return QStringLiteral("-");
    return LookupValue(sprav, table, QStringLiteral("KOD"), kod, QStringLiteral("NAME"));
}

} // namespace

QString GetMonthName(db::Connection &sprav, const QString &kod)
{
    // Only month names are put in capitals; a "-" is unaffected.
    return lookupName(sprav, QStringLiteral("SP_MONTH"), kod).toUpper();
}

QString GetYearName(db::Connection &sprav, const QString &kod)
{
    return lookupName(sprav, QStringLiteral("SP_YEAR"), kod);
}
