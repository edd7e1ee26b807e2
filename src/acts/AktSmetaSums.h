#pragma once

#include "common/money/Money.h"

namespace db {
class Connection;
}

// The sums under the estimate view's grids, read from what is stored now.

// The amounts of the estimate's lines (AKT_RAB).
Money AktRabSumma(db::Connection &work, int kodAktSmeta);
// The amounts of the estimate's gathered materials (AKT_MAT).
Money AktMatSumma(db::Connection &work, int kodAktSmeta);
