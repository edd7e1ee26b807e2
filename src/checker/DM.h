#pragma once

#include "common/db/Connection.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <memory>

class IniFile;
class UserInteraction;

namespace verdix {

// The checking tool's data module: the normative base with its units, and the
// estimate store SMETA.FDB of the working folder, which the tool only opens for
// reading and can do without.
class TfmDM
{
public:
    // Connects SMETA.FDB in workDir/BASE. A store that is not there is only said in
    // the status line; one that fails to open is told as "Ошибка соединения" with the
    // reason and that the tool goes on without it. False when not connected.
    bool ConnectIB(const IniFile &ini, const QString &workDir, UserInteraction &ui);
    // Connects the normative base the settings name, with its units; a failure is told.
    bool ConnectDB(const IniFile &ini, const QString &workDir, UserInteraction &ui);
    // Shut-down: the normative base, then SMETA.FDB (a detach that fails is
    // rolled back and released by the connection itself).
    void DisConnect();

    bool smetaConnected() const { return m_ibdbSmeta != nullptr; }
    const TfmDMBaseNorm &base() const { return m_base; }
    TfmDMBaseNorm &base() { return m_base; }

    // The name of a unit of measure, cut to 255 characters; "-" when the code is
    // not in the units table or the base is not connected.
    QString GetGaugeName(const QString &code) const;

private:
    TfmDMBaseNorm m_base;
    std::unique_ptr<db::Connection> m_ibdbSmeta;
};

} // namespace verdix
