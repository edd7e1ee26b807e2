#pragma once

#include "ConstructionRows.h"
#include "store/DM.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "TestWorkingFolder.h"
#include "store/WorkingFolder.h"
#include "acts/registers/RegisterDataSets.h"
#include "kamdor/ui/Main.h"

#include <memory>

// A working folder with its store, and the main window started on it with scripted answers.
struct MainWindowFixture
{
    TempFolder dir;
    ScriptedInteraction ui;
    std::unique_ptr<TfmDM> dm;
    std::unique_ptr<TfmMain> window;

    explicit MainWindowFixture(bool withStore = true)
    {
        if (withStore)
            createTestWorkingFolder(dir.path());
    }
    ~MainWindowFixture()
    {
        window.reset();
        dm.reset();
    }

    std::unique_ptr<db::Connection> connect() const
    {
        return db::Connection::open({WorkingFolder::baseDir(dir.path()) + "/SMETA.FDB"});
    }
    // Writes rows before the start: fill(rows) with a committed connection.
    template <typename F>
    void fill(F f)
    {
        auto c = connect();
        ConstructionRows rows(*c);
        f(rows, *c);
        c->commit();
    }
    // The window's datasets over the registers.
    RegisterDataSets &registers() const { return window->registers(); }
    void start(int width = 1000, int height = 700)
    {
        dm = std::make_unique<TfmDM>(ui);
        window = std::make_unique<TfmMain>(*dm, ui, dir.path());
        window->resize(width, height);
        window->show();
    }
};
