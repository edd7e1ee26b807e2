#pragma once

#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/AktCalendar.h"
#include "acts/AktWorkCommands.h"
#include "common/db/Connection.h"

#include <memory>

// The names of years and months of a reference store made once for the test program.
const AktCalendar &testCalendar();

// An acts project in a fresh WORK.FDB, upgraded as the workspace opens it, with
// helpers that add objects, estimates with lines and resources, and months.
class AktProject
{
public:
    AktProject();

    AktWorkContext context() { return {*work, testCalendar(), ui}; }

    int addObekt(const QString &num, const QString &name);
    // lines AKT_RAB rows numbered 1..lines; the first linesWithRes of them carry resPerLine AKT_RES rows.
    int addSmeta(int kodObekt, const QString &num, const QString &name, int lines, int linesWithRes = 0,
                 int resPerLine = 0);
    // Opens the month through the command; its AKT_MONTH key.
    int openMonth(int yearCode, int monthCode);
    // Whole-act totals of one type of an act, as the recount stores them.
    void addAktItog(int kodAkt, int tipItog, const QString &summa);

    int count(const QString &sql, const std::vector<db::Value> &params = {});

    TempFolder dir;
    QString file;
    std::unique_ptr<db::Connection> work;
    ScriptedInteraction ui;
};
