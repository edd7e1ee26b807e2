/*
 * TfmDM's connections, with the same members as DM.cpp. Here ConnectIB tries to open SMETA.FDB
 * whether or not the file exists, and shows any failure as an error with the reason first and the
 * path after it.
 */
#include "checker/VerdixDM.h"

#include "common/ErrorBoundary.h"
#include "common/db/DatabaseSettings.h"
#include "common/normbase/NormBaseConnection.h"

#include <QDir>

namespace verdix {

bool TfmDM::ConnectIB(const IniFile &ini, const QString &workDir, UserInteraction &ui)
{
    const QString path = QDir(workDir).filePath(QStringLiteral("BASE/SMETA.FDB"));
    try {
        // Any std::exception thrown while opening leaves m_ibdbSmeta unchanged and is shown
        // through ui.error; the result is then false.
        m_ibdbSmeta = db::Connection::open(databaseParams(ini, path));
        return true;
    } catch (const std::exception &e) {
        ui.error(QStringLiteral("Ошибка соединения\n%1\nБаза смет %2 не подключена; проверка смет работает без неё.")
                     .arg(userMessage(e), QDir::toNativeSeparators(path)));
    }
    return false;
}

bool TfmDM::ConnectDB(const IniFile &ini, const QString &workDir, UserInteraction &ui)
{
    return connectNormBase(m_base, ini, workDir, ui, TfmDMBaseNorm::Units::Open);
}

void TfmDM::DisConnect()
{
    // The normative base is closed first, then the store.
    m_base.DisConnectDB();
    m_ibdbSmeta.reset();
}

QString TfmDM::GetGaugeName(const QString &code) const
{
    if (!m_base.isConnected())
        return QStringLiteral("-");
    return m_base.unitName(code).left(255);
}

} // namespace verdix
