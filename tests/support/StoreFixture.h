#pragma once

#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "TestWorkingFolder.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh working folder with its three empty stores, the data module over it and
// scripted answers: the fixture every test of the estimate store starts from.
struct StoreFixture
{
    TempFolder dir;
    ScriptedInteraction ui;
    TfmDM dm{ui};

    StoreFixture() { createTestWorkingFolder(dir.path()); }

    // A connection of its own to one of the stores, as another program would have.
    std::unique_ptr<db::Connection> connect(const char *store = "SMETA.FDB") const
    {
        return db::Connection::open({WorkingFolder::baseDir(dir.path()) + u'/' + QLatin1String(store)});
    }
    // Connects the data module.
    void start() { ASSERT_TRUE(dm.ConnectIB(dir.path())); }
};
