#pragma once

// The stores and an acts file of the acts benchmarks, in a temporary folder: the
// calendar read from the reference books, the acts file open with forced writes on,
// as a user's file is (off in a quick run).
#include "BenchScale.h"
#include "TempFolder.h"
#include "acts/AktCalendar.h"
#include "acts/WorkTemplate.h"
#include "common/db/Connection.h"
#include "estimates/StoreSchema.h"

#include <memory>

struct ActsBenchFolder
{
    explicit ActsBenchFolder(const BenchScale &scale)
    {
        StoreSchema::createStoreDatabases(dir.path(), {});
        WorkTemplate::create(dir.path(), {});
        const QString file = dir.file(WorkTemplate::fileName());
        {
            auto sprav = db::Connection::open({dir.file("SPRAV.FDB")});
            calendar = AktCalendar::read(*sprav);
        }
        db::Connection::setForcedWrites({file}, !scale.quick());
        work = db::Connection::open({file});
    }

    TempFolder dir;
    AktCalendar calendar;
    std::unique_ptr<db::Connection> work;
};
