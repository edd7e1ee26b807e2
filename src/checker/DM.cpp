/*
 * TfmDM's connections. ConnectIB opens workDir/BASE/SMETA.FDB with the database parameters read
 * from the settings, and ConnectDB connects the normative base with its units through
 * connectNormBase. DisConnect closes both. GetGaugeName reads unit names from the base and works
 * only while the base is connected.
 */
#include "checker/DM.h"

#include "common/ErrorBoundary.h"
#include "common/db/DatabaseSettings.h"
#include "common/normbase/NormBaseConnection.h"

#include <QDir>
#include <QFileInfo>

namespace verdix {

bool TfmDM::ConnectIB(const IniFile &ini, const QString &workDir, UserInteraction &ui)
{
    const QString path = QDir(workDir).filePath(QStringLiteral("BASE/SMETA.FDB"));
    const db::ConnectionParams params = databaseParams(ini, path);
    const QString shown = QDir::toNativeSeparators(path);
    // Most folders the tool checks workbooks in have no store: that is said in the status line only.
    const bool embedded = params.database == path;
    if (embedded && !QFileInfo::exists(path)) {
        ui.status(QStringLiteral("База смет %1 не найдена; проверка смет работает без неё.").arg(shown));
        return false;
    }
    try {
        m_ibdbSmeta = db::Connection::open(params);
        return true;
    } catch (const std::exception &e) {
        ui.error(QStringLiteral("Ошибка соединения: база смет %1 не подключена; проверка смет работает без неё.\n\n%2")
                     .arg(shown, userMessage(e)));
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
