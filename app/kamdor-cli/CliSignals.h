#pragma once

// The answer of kamdor-cli to SIGINT, SIGTERM and SIGHUP. Normally the process ends
// at once (the open transaction rolled back). While a StoppableWork exists, the verb
// stops by itself at its next block and cleans up (a backup removes its half copy);
// if it has not ended within seconds, the process is ended all the same.
void onCliSignal(int signal);

class StoppableWork
{
public:
    StoppableWork();
    ~StoppableWork();
    StoppableWork(const StoppableWork &) = delete;
    StoppableWork &operator=(const StoppableWork &) = delete;

    // Whether a signal asked the work to stop.
    static bool stopRequested();
};

// Tells that a signal stopped the verb and what that left ("Прервано (SIGINT):
// <consequence>"), and returns the exit code of the interruption (130, 143, 129).
int interrupted(const char *consequence);
