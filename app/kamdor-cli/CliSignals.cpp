/*
 * Counts the live StoppableWork objects so that onCliSignal can give a running verb time to stop
 * by itself before the process is ended through the attachment registry.
 */
#include "CliSignals.h"

#include "Verb.h"
#include "common/ProcessSignals.h"
#include "common/db/AttachmentRegistry.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<int> stoppable{0};

} // namespace

void onCliSignal(int signal)
{
    // While any StoppableWork exists the handler waits ten seconds first, letting the verb finish
    // its cleanup and exit on its own.
    if (stoppable.load() > 0)
        std::this_thread::sleep_for(std::chrono::seconds(10));
    db::AttachmentRegistry::endOnSignal(signal);
}

StoppableWork::StoppableWork()
{
    // The counter is atomic because the signal handler reads it.
    ++stoppable;
}

StoppableWork::~StoppableWork()
{
    --stoppable;
}

bool StoppableWork::stopRequested()
{
    // Any received signal counts as a stop request.
    return ProcessSignals::received() != 0;
}

int interrupted(const char *consequence)
{
    cliErr() << "Прервано (" << ProcessSignals::name(ProcessSignals::received()) << "): " << consequence << '\n';
    return ProcessSignals::exitCode(ProcessSignals::received());
}
