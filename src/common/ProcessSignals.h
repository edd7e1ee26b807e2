#pragma once

// SIGINT, SIGTERM and SIGHUP, handled by the programs themselves. The database
// client library installs handlers for SIGINT and SIGTERM at its first
// attachment that shut its attachments down in a thread of its own and end
// nothing; ours replace them and chain nothing. The signal handler only records
// the signal and wakes a watcher thread, which runs the program's reaction
// outside the signal context.
namespace ProcessSignals {

// Runs in the watcher thread, once for every signal received.
using Reaction = void (*)(int signal);

// Takes over the three signals and starts the watcher. Call once, early in main.
void install(Reaction reaction);
// Takes the signals back from whatever installed its own handlers since
// install() (the client library, at its first attachment). Does nothing
// before install().
void reclaim();

// The first signal received, 0 while none was.
int received();
// The exit code of a process ended by the signal: 128 + its number.
int exitCode(int signal);
// The signal's name for messages, "SIGINT".
const char *name(int signal);

} // namespace ProcessSignals
