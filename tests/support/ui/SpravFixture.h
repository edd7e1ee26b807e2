#pragma once

#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "ui/WhenModal.h"

#include "common/dataset/DataSet.h"
#include "sprav/SpravDataSets.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"
#include "sprav/ui/Sprav.h"
#include "sprav/ui/SpravEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// A working folder with its store open, and the reference-book window over it.
struct SpravFixture
{
    TempFolder dir;
    ScriptedInteraction ui;
    std::unique_ptr<TfmDM> dm;
    std::unique_ptr<SpravDataSets> books;
    std::unique_ptr<TfmSprav> sprav;

    SpravFixture()
    {
        WorkingFolder::create(dir.path());
        dm = std::make_unique<TfmDM>(ui);
        EXPECT_TRUE(dm->ConnectIB(dir.path()));
        books = std::make_unique<SpravDataSets>(*dm, ui);
        books->open();
        sprav = std::make_unique<TfmSprav>(ui);
    }
    ~SpravFixture()
    {
        sprav.reset();
        books.reset();
        dm->DisConnectIB();
    }

    // A second attachment to SPRAV.FDB, as another user of the same files.
    std::unique_ptr<db::Connection> otherUser() const
    {
        return db::Connection::open({WorkingFolder::baseDir(dir.path()) + "/SPRAV.FDB"});
    }
    QStringList committed(const QString &sql) const
    {
        auto c = otherUser();
        db::Cursor r = c->query(sql);
        QStringList rows;
        while (r.next())
            rows << r.toString(0);
        return rows;
    }

    // Opens the book and runs the steps while it is shown, then closes it.
    void open(DataSet *ds, const QString &caption, std::function<void(TfmSprav *)> steps)
    {
        whenModal<TfmSprav>(std::move(steps));
        sprav->OpenSp(caption, ds, {});
    }
};

// Acts on the record editor the next step opens.
inline void inEditor(std::function<void(TfmSpravEdit *)> act)
{
    whenModal<TfmSpravEdit>(std::move(act));
}

inline QStringList gridColumn(const QTableView *grid, int column)
{
    QStringList values;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        values << grid->model()->index(r, column).data().toString();
    return values;
}
