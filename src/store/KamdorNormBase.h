#pragma once

#include <QString>

class TfmDMBaseNorm;

// Connects the normative base that kamdor.ini of the working folder names; an empty
// text when connected, otherwise the reason.
QString connectKamdorNormBase(TfmDMBaseNorm &base, const QString &workDir);
