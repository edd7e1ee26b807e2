#pragma once

namespace db {

class Connection;

// Every open Connection in the order opened, so that an ending the program did
// not plan (a signal, a lost display calling exit()) still rolls back and
// detaches each attachment once, latest first, before the client library's own
// shutdown runs at exit. Safe to call from any thread.
namespace AttachmentRegistry {

// Called by Connection once its attachment and transaction exist. The first
// call also takes the signals back from the client library and registers the
// closing at exit (after the library's own, so it runs before it).
void add(Connection *connection);
// Called by Connection's destructor: false when the registry closed the
// connection already, and the destructor must not touch it again.
bool remove(Connection *connection);

// Ends the reading transaction of every registered connection (Connection::endReading),
// on the thread that owns them. A connection that fails is left to report it when used.
void endReading();

// Cancels the statement each attachment is running (it fails with the
// server's "operation was cancelled").
void cancelAll();
// Rolls back and detaches every registered connection, latest first, on the
// thread that owns them (at exit). Their destructors then do nothing.
void closeAll();

// The end of an interrupted process, from any thread: cancels, closes
// (waiting at most closeTimeoutMs for a dead server) and ends it with
// exitCode, running no exit handlers. The owners' later calls on the closed
// connections fail with an error.
[[noreturn]] void endProcess(int exitCode, int closeTimeoutMs = 1500);

// The answer of the programs without a window to a signal (for
// ProcessSignals::install): says so on standard error and ends the process at
// once with 128 + the signal, without waiting for the work in progress.
void endOnSignal(int signal);

} // namespace AttachmentRegistry

} // namespace db
