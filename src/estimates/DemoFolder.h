#pragma once

namespace db {
class Connection;
}

namespace DemoFolder {

// Adds a small construction tree to the estimate store of a fresh working folder:
// two projects with their objects and estimates, nothing loaded yet; commits.
void addDemoTree(db::Connection &smeta);

} // namespace DemoFolder
