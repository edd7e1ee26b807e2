#pragma once

#include "common/normbase/TfmDMBaseNorm.h"

class IniFile;
class UserInteraction;

// Connects the normative base that the settings name (NormBaseSettings) at a
// program's start. When it cannot, the user is warned with the reason, naming the
// folder or file, and the program goes on without the base: the commands that need
// it then say that it is not connected. Returns whether the base is connected.
bool connectNormBase(TfmDMBaseNorm &base, const IniFile &ini, const QString &workDir, UserInteraction &ui,
                     TfmDMBaseNorm::Units units = TfmDMBaseNorm::Units::NotUsed);
