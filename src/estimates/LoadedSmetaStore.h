#pragma once

#include "estimates/SmetaParser.h"

class UserInteraction;

namespace db {
class Connection;
}

// Stores a recognised sheet as the loaded rows of the estimate kodSmeta: its
// loaded and processed rows are replaced by a new section "01" named smetaName,
// the items in LOAD_SMETA, their resources in LOAD_RES and (prepared layout) the
// totals in ITOG_SMETA, and its status becomes "Загружен". Sections and totals of
// earlier loads stay. All of it is one transaction, committed once at the end:
// a failure, or a process that dies on the way, leaves the estimate as it was.
// Texts are cut to their columns; digit-only resource codes are padded with
// zeros to six characters (21950 and 021950 are one code), and a resource code
// longer than six ends in CutCodeMark where it is cut.
void StoreLoadedSmeta(db::Connection &smeta, int kodSmeta, const QString &smetaName, const ParsedSmeta &parsed,
                      SmetaLayout layout, UserInteraction &ui);

// Ends a resource code too long for its column: cut to its first six characters
// it would be the code of another resource, and be classified as that one.
inline constexpr QChar CutCodeMark = u'\u2026';

// The stored form of codes.
QString StoredKodR(const QString &code);
QString StoredKodV(const QString &kodv); // two characters, "00" when empty
