#pragma once

#include "acts/AktInfo.h"
#include "acts/AktMonths.h"

#include <optional>
#include <vector>

// The objects of an acts project (AKT_OBEKT), as the forms and the verbs list and name them.

// The object of that key; nothing when there is none.
std::optional<AktObektInfoRec> FindAktObekt(db::Connection &work, int kodObekt);

// Every object, by number.
std::vector<AktObektInfoRec> ReadAktObekts(db::Connection &work);

// An object with its estimates by number; an object without estimates has none.
struct AktObektSmetas
{
    AktObektInfoRec obekt;
    std::vector<AktSmetaRow> smetas;
};
std::vector<AktObektSmetas> ReadAktObektsWithSmetas(db::Connection &work);
