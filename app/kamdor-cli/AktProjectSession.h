#pragma once

#include "CliInteraction.h"
#include "Verb.h"
#include "acts/AktCalendar.h"
#include "acts/AktRegister.h"
#include "acts/AktWorkCommands.h"
#include "common/db/Connection.h"
#include "store/DM.h"

#include <QVariantList>
#include <memory>

// One acts project of the working folder (--akt-stroyka), opened as its workspace opens it.
struct AktProjectSession
{
    explicit AktProjectSession(bool yes) : ui(yes), dm(ui) {}

    // False, with the message told, when the store, the register row or the project file fails.
    bool open(const CliArgs &args);

    AktWorkContext context() { return {*work, calendar, ui}; }

    CliInteraction ui;
    TfmDM dm;
    std::unique_ptr<db::Connection> work;
    AktCalendar calendar;
    AktStroykaRow stroyka; // the register row of the opened project
};

// The whole number of an option, or 0.
int keyOf(const CliArgs &args, const QString &option);
// Prints the usage and returns true when one of the options is missing or empty.
bool usageIfMissing(const CliArgs &args, const QStringList &options, const char *usage);
// One row: tab-separated, or a JSON object of names and values with json.
void printRow(bool json, const QStringList &names, const QVariantList &values);
