#include "acts/DMWork.h"

#include "acts/AlterWork.h"
#include "common/db/ServiceManager.h"
#include "store/BackupSet.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "common/db/RoleRights.h"

namespace {

const QString connectFailure = QStringLiteral("Ошибка соединения с базой данных WORK.FDB");

} // namespace

TfmDMWork::TfmDMWork(UserInteraction &ui, db::ConnectionParams account) : m_ui(ui), m_account(std::move(account)) {}

TfmDMWork::~TfmDMWork()
{
    CloseIB();
    DisConnectIB();
}

bool TfmDMWork::ConnectIB(const QString &stFile)
{
    DisConnectIB();
    db::ConnectionParams params = m_account;
    params.database = stFile;
    try {
        ibdbWork = db::Connection::open(params);
    } catch (const db::Error &e) {
        m_ui.error(connectFailure + QStringLiteral("\n\n") + e.message());
        return false;
    }
    return true;
}

void TfmDMWork::DisConnectIB()
{
    CloseIB();
    try {
        ibdbWork.reset();
    } catch (const db::Error &) {
        m_ui.error(QStringLiteral("Ошибка разединения с базой данных WORK.FDB"));
    }
}

std::vector<std::unique_ptr<DataSet> *> TfmDMWork::dataSets()
{
    return {&ibAktObekt, &ibAktSmeta, &ibAktRazdel, &ibAktRab,   &ibAktRes,    &ibAktMat,       &ibAkt,
            &ibAktYear,  &ibAktMonth, &ibNakopRab,  &ibNakopMat, &ibItogNakop, &ibItogAktSmeta};
}

void TfmDMWork::OpenIB()
{
    Alter_Work(*ibdbWork);
    const char *tables[][2] = {{"AKT_OBEKT", "GEN_AKT_OBEKT_ID"},   {"AKT_SMETA", "GEN_AKT_SMETA_ID"},
                               {"AKT_RAZDEL", "GEN_AKT_RAZDEL_ID"}, {"AKT_RAB", "GEN_AKT_RAB_ID"},
                               {"AKT_RES", "GEN_AKT_RES_ID"},       {"AKT_MAT", "GEN_AKT_MAT_ID"},
                               {"AKT", "GEN_AKT_ID"},               {"AKT_YEAR", "GEN_AKT_YEAR_ID"},
                               {"AKT_MONTH", "GEN_AKT_MONTH_ID"},   {"NAKOP_RAB", "GEN_NAKOP_RAB_ID"},
                               {"NAKOP_MAT", "GEN_NAKOP_MAT_ID"},   {"ITOG_NAKOP", "GEN_ITOG_NAKOP_ID"},
                               {"ITOG_AKT_SMETA", "GEN_ITOG_AKT_SMETA_ID"}};
    const auto sets = dataSets();
    for (size_t i = 0; i < sets.size(); ++i) {
        const QString table = QLatin1String(tables[i][0]);
        *sets[i] = std::make_unique<DataSet>(ibdbWork.get(), table, QLatin1String(tables[i][1]));
        (*sets[i])->setSelect(QStringLiteral("SELECT * FROM %1").arg(table));
    }
    // The estimate totals are opened by their users, by estimate.
    for (size_t i = 0; i + 1 < sets.size(); ++i)
        (*sets[i])->open();
}

void TfmDMWork::CloseIB()
{
    for (auto *set : dataSets())
        set->reset();
}

std::unique_ptr<db::Connection> ConnectAktWork(const db::ConnectionParams &params, UserInteraction &ui,
                                               const QString &workDir)
{
    try {
        auto work = db::Connection::open(params);
        if (!workDir.isEmpty() && AddUpdatesPending(*work)) {
            const QString file = db::ServiceManager::databaseFile(params.database);
            int external = 0;
            BackupSet::copyBeforeUpgrade(workDir, {{params, BackupSet::nameIn(workDir, file, external), file}});
        }
        AddUpdates(*work);
        db::rolerights::grantMissingIfAllowed(*work, params);
        work.reset();
        return db::Connection::open(params);
    } catch (const std::exception &e) {
        ui.error(connectFailure + QStringLiteral("\n\n") + userMessage(e));
    }
    return nullptr;
}
