#pragma once

#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "WorkFiles.h"
#include "common/db/Connection.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh acts database with an estimate, for the month's calculations.
class MonthFixture : public ::testing::Test
{
protected:
    MonthFixture()
    {
        makeWorkFile(folder.file(QStringLiteral("WORK.FDB")));
        work = db::Connection::open({folder.file(QStringLiteral("WORK.FDB"))});
        rows = std::make_unique<MonthRows>(*work);
        smeta = rows->smeta();
    }

    // One value of the first row of a query, as text.
    QString value(const QString &sql, const std::vector<db::Value> &params = {})
    {
        const QStringList found = rowsOf(*work, sql, params);
        return found.isEmpty() ? QString() : found.first();
    }
    double kolOf(int akt, int rab)
    {
        return value(QStringLiteral("SELECT KOL FROM NAKOP_RAB WHERE KOD_AKT = ? AND KOD_AKT_RAB = ?"),
                     {int32_t(akt), int32_t(rab)})
            .toDouble();
    }

    TempFolder folder;
    std::unique_ptr<db::Connection> work;
    std::unique_ptr<MonthRows> rows;
    ScriptedInteraction ui;
    int smeta = 0;
};
