#pragma once

#include "common/AppError.h"
#include "common/UserInteraction.h"

#include <exception>

// The one place where a failure becomes the user's message: every slot, every
// signal-driven path that reaches the database and every command runs its work
// through guarded(). The data stays as it was and the program goes on.
QString userMessage(const std::exception &error);

template <typename Step>
bool guarded(UserInteraction &ui, Step &&step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        ui.error(userMessage(e));
    }
    return false;
}
