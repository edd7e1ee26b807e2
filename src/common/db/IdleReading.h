#pragma once

namespace db {

// Each time the main thread's event loop is about to wait (for the user, as a rule),
// every connection's transaction left open by reading is ended, so that none pins the
// file's oldest snapshot while the program is idle. Installed once a QCoreApplication
// exists; called for every connection opened.
void endReadingWhenIdle();

} // namespace db
