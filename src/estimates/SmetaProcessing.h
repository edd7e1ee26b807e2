#pragma once

class TfmDMBaseNorm;
class UserInteraction;

namespace db {
class Connection;
}

// The processing of the estimate kodSmeta: its processed rows (SM_SMETA, SM_RES)
// are replaced by fresh copies of its loaded rows, classified by the normative
// base, and its status becomes "Обработан".
// - An item's code is looked up as a rate (basis.DB) when it begins with E, Е or Ц
//   in either case, otherwise as a material; a found record gives KODV, TIP, TIPBOOK.
// - A resource whose code is all digits is looked up in the resource view and
//   classified the same way when found. A code cut when it was loaded (it ends
//   in CutCodeMark) is never looked up: it keeps what it was loaded with.
// All of it is one transaction: a failure (also of the normative base) leaves the
// estimate's processed rows and status as they were. Throws db::Error
// (NormBaseError is one).
void ProcessSmeta(db::Connection &smeta, const TfmDMBaseNorm &norm, int kodSmeta, UserInteraction &ui);
