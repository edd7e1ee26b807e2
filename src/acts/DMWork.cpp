/*
 * Opens and closes connections to a project's acts database. TfmDMWork holds one connection in
 * ibdbWork, built from the stored account with the file swapped in. ConnectAktWork upgrades the
 * file and hands back a fresh connection.
 */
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
    DisConnectIB();
}

bool TfmDMWork::ConnectIB(const QString &stFile)
{
    // Any earlier connection is dropped first, so after a failed open ibdbWork is empty.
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
    try {
        // An error raised while the connection closes is told to the user and not passed on, since
        // the destructor calls this too.
        ibdbWork.reset();
    } catch (const db::Error &) {
        m_ui.error(QStringLiteral("Ошибка разединения с базой данных WORK.FDB"));
    }
}

std::unique_ptr<db::Connection> ConnectAktWork(const db::ConnectionParams &params, UserInteraction &ui,
                                               const QString &workDir)
{
    try {
        auto work = db::Connection::open(params);
        // AddUpdatesPending only lists statements, so the copy is made only when the upgrade would
        // change the file.
        if (!workDir.isEmpty() && AddUpdatesPending(*work)) {
            const QString file = db::ServiceManager::databaseFile(params.database);
            int external = 0;
            BackupSet::copyBeforeUpgrade(workDir, {{params, BackupSet::nameIn(workDir, file, external), file}});
        }
        // This runs even when nothing is pending; on an up-to-date file it only probes.
        AddUpdates(*work);
        db::rolerights::grantMissingIfAllowed(*work, params);
        work.reset();
        return db::Connection::open(params);
    } catch (const std::exception &e) {
        ui.error(connectFailure + QStringLiteral("\n\n") + userMessage(e));
    }
    return nullptr;
}
