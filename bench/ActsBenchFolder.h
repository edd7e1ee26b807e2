#pragma once

// The stores and an acts file of the acts benchmarks, in a temporary folder: the
// calendar read from the reference books, the acts file open with forced writes on,
// as a user's file is (off in a quick run).
#include "BenchScale.h"
#include "TempFolder.h"
#include "acts/AktCalendar.h"
#include "acts/WorkTemplate.h"
#include "common/db/Connection.h"
#include "store/StoreSchema.h"

#include <memory>

struct ActsBenchFolder
{
    explicit ActsBenchFolder(const BenchScale &scale) : m_quick(scale.quick())
    {
        StoreSchema::createStoreDatabases(dir.path(), {});
        WorkTemplate::create(dir.path(), {});
        {
            auto sprav = db::Connection::open({dir.file("SPRAV.FDB")});
            calendar = AktCalendar::read(*sprav);
        }
        reopen(true);
    }

    // Reopens the acts file with forced writes on or off: a large project is written
    // much quicker without them, and measured with them, as a user's file is (a quick
    // run is not measured, and keeps them off).
    void reopen(bool forcedWrites)
    {
        const QString file = dir.file(WorkTemplate::fileName());
        work.reset();
        db::Connection::setForcedWrites({file}, forcedWrites && !m_quick);
        work = db::Connection::open({file});
    }

    TempFolder dir;
    AktCalendar calendar;
    std::unique_ptr<db::Connection> work;

private:
    bool m_quick;
};
