#pragma once

namespace db {
class Connection;
}

// The demo folder's registers: a customer, a contractor and the contract between them
// for the demo's processed project.
namespace DemoRegisters {

// Writes the two organisations and the contract; returns the contract's key.
int addDemoDogovor(db::Connection &spuser);

} // namespace DemoRegisters
