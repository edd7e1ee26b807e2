/*
 * Fixture for the acts workspace tests. It creates a work template in its own temp folder and
 * writes one object "Школа" and the requested number of estimates. Each estimate has three lines
 * priced 10, whose KOD is estimate × 10 + line, so estimate 2 has 21, 22 and 23. The fixture then
 * registers that file as register row KOD 1 and starts the window. info() gives the matching
 * project record, for building a workspace frame directly.
 */
#pragma once

#include "ui/MainWindowFixture.h"

#include "acts/AktInfo.h"
#include "acts/WorkTemplate.h"
#include "common/db/Statement.h"

// A working folder whose register holds one project, with its WORK.FDB of one
// object and the given number of estimates of three lines.
struct Workspace
{
    MainWindowFixture f;
    TempFolder projectDir;
    QString file;

    explicit Workspace(int smetas = 2)
    {
        WorkTemplate::create(projectDir.path(), {});
        file = projectDir.file(WorkTemplate::fileName());
        {
            auto work = db::Connection::open({file});
            work->execute("INSERT INTO AKT_OBEKT (KOD, NUM, NAME) VALUES (1, '1', 'Школа')");
            for (int32_t s = 1; s <= smetas; ++s) {
                work->execute("INSERT INTO AKT_SMETA (KOD, KOD_AKT_OBEKT, NUM, NAME) VALUES (?, 1, ?, ?)",
                              {s, QString::number(s), QStringLiteral("Смета %1").arg(s)});
                for (int32_t line = 1; line <= 3; ++line)
                    work->execute("INSERT INTO AKT_RAB (KOD, KOD_AKT_SMETA, NUM, PRICE) VALUES (?, ?, ?, 10)",
                                  {s * 10 + line, s, line});
            }
            // The generators are set above the explicit KODs (estimates up to 30 and lines up to
            // 303 with 30 estimates), so rows added later get fresh keys.
            work->execute("SET GENERATOR GEN_AKT_SMETA_ID TO 100");
            work->execute("SET GENERATOR GEN_AKT_RAB_ID TO 1000");
            work->commit();
        }
        // BASE_FILE is this file, so a workspace opened from the register finds it.
        f.fill([this](ConstructionRows &, db::Connection &c) {
            c.execute("INSERT INTO AKT_STROYKA (KOD, NUM, NAME, KOD_STROYKA, BASE_FILE) VALUES (1, '7', 'Школа №7', 0, ?)",
                      {file});
        });
        f.start();
    }

    AktStroyInfoRec info() const
    {
        AktStroyInfoRec rec;
        rec.iKodAktStroyka = 1;
        rec.StrNum = "7";
        rec.StrName = "Школа №7";
        rec.stDir = file;
        return rec;
    }
};
