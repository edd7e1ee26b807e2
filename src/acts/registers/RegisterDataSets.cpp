/*
 * Owns the three register datasets. open drops any current ones, increments the generation, builds
 * AKT_STROYKA over the SMETA connection and ORGAN and DOGOVOR over the SPUSER connection, and then
 * opens all three. close resets them, and the destructor calls close. The display functions set on
 * DOGOVOR keep a raw pointer to the SPUSER connection, so close must run before that connection
 * goes away.
 */
#include "acts/registers/RegisterDataSets.h"

#include "acts/registers/RegisterInfo.h"
#include "store/DM.h"
#include "store/StoreDataSet.h"

RegisterDataSets::RegisterDataSets(TfmDM &dm, UserInteraction &ui) : m_dm(dm), m_ui(ui)
{
}

RegisterDataSets::~RegisterDataSets()
{
    close();
}

void RegisterDataSets::open()
{
    // Calling open again replaces the datasets, and any pointer taken earlier is left dangling.
    // generation tells holders of such pointers that this has happened.
    close();
    ++m_generation;
    m_aktStroyka = makeStoreDataSet(m_dm.ibdbSmeta(), QStringLiteral("AKT_STROYKA"),
                                    QStringLiteral("SELECT * FROM AKT_STROYKA ORDER BY KOD"), m_ui);
    m_organ = makeStoreDataSet(m_dm.ibdbSpuser(), QStringLiteral("ORGAN"), QStringLiteral("SELECT * FROM ORGAN"), m_ui);
    m_dogovor = makeStoreDataSet(m_dm.ibdbSpuser(), QStringLiteral("DOGOVOR"), QStringLiteral("SELECT * FROM DOGOVOR"),
                                 m_ui);
    db::Connection *spuser = m_dm.ibdbSpuser();
    for (const char *organ : {"KOD_ORGAN_ZAKAZ", "KOD_ORGAN_PODR"})
        m_dogovor->setDisplay(QLatin1String(organ), [spuser](const QVariant &v) {
            // Asked while a grid paints, where no message can be shown: a failed look-up
            // shows the key itself.
            try {
                // An empty key shows "-", and a key that names no row shows an empty text.
                return GetOrganName(*spuser, v.toString());
            } catch (const std::exception &) {
                return v.toString();
            }
        });
    // The datasets are opened only after the display functions are set, so the first paint already
    // shows names.
    for (DataSet *d : {m_aktStroyka.get(), m_organ.get(), m_dogovor.get()})
        d->open();
}

void RegisterDataSets::close()
{
    // The datasets are reset in the reverse of the order they were made.
    m_dogovor.reset();
    m_organ.reset();
    m_aktStroyka.reset();
}
