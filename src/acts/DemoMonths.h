#pragma once

#include "calc/TypesPTO.h"

namespace db {
class Connection;
}
class UserInteraction;

// The demo's opened months filled: the first month's volumes are 40 per cent of the
// estimate, the next months' the remaining volumes; every act's totals and material
// list counted, and every estimate's totals.
namespace DemoMonths {

void fillDemoMonths(db::Connection &work, const IDataType &koof, UserInteraction &ui);

} // namespace DemoMonths
