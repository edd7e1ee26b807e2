#pragma once

#include <QString>

class UserInteraction;

namespace DemoAkts {

// Sends the demo's processed project to acts, under a contract between a customer
// and a contractor added to the registers, with January and February 2026 opened.
// Throws db::Error on failure.
void sendDemoProject(const QString &workDir, UserInteraction &ui);

} // namespace DemoAkts
