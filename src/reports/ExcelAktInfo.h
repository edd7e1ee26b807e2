#pragma once

// The header data of a report (ExcelAktInfoRec) is filled by the acts views.
#include "acts/AktInfo.h"
