/*
 * Runs the verdix batch check. It reads the working folder's ini and settings, applies its
 * regional settings and connects the normative base. It then hands the options, the RoundSumma
 * setting and the base to RunBatchCheck, whose result is the exit code. Interaction messages go to
 * standard error, the check's output to standard output.
 */
#include "BatchMain.h"

#include "checker/BatchInteraction.h"
#include "checker/GlobalRec.h"
#include "common/IniFile.h"
#include "common/RegionalSettings.h"
#include "common/normbase/NormBaseConnection.h"

#include <QTextStream>
#include <cstdio>

namespace verdix {

int runBatch(const BatchOptions &options, const QString &workDir)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    BatchInteraction ui(err);
    const IniFile ini(GlobalRec::iniPath(workDir));
    applyRegionalSettings(ini);
    const GlobalRec settings = GlobalRec::read(workDir);
    TfmDMBaseNorm base;
    // Without a base nothing is checked and BatchNotChecked is returned.
    if (!connectNormBase(base, ini, workDir, ui, TfmDMBaseNorm::Units::Open))
        return BatchNotChecked;
    const int rc = RunBatchCheck(options, settings.RoundSumma, base, out, ui);
    out.flush();
    return rc;
}

} // namespace verdix
