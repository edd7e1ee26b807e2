#include "AktProject.h"

#include "WorkFiles.h"
#include "acts/AlterWork.h"
#include "common/db/Statement.h"
#include "store/StoreSchema.h"

#include <gtest/gtest.h>

const AktCalendar &testCalendar()
{
    static TempFolder base;
    static const AktCalendar calendar = [] {
        StoreSchema::createStoreDatabases(base.path(), {});
        auto sprav = db::Connection::open({base.file(QStringLiteral("SPRAV.FDB"))});
        return AktCalendar::read(*sprav);
    }();
    return calendar;
}

AktProject::AktProject() : file(dir.file(QStringLiteral("WORK.FDB")))
{
    makeWorkFile(file);
    auto upgrade = db::Connection::open({file});
    AddUpdates(*upgrade);
    upgrade.reset();
    work = db::Connection::open({file});
}

int AktProject::addObekt(const QString &num, const QString &name)
{
    const auto kod = int32_t(work->nextId(QStringLiteral("GEN_AKT_OBEKT_ID")));
    work->execute(QStringLiteral("INSERT INTO AKT_OBEKT (KOD, NUM, NAME) VALUES (?, ?, ?)"), {kod, num, name});
    work->commit();
    work->commit();
    return kod;
}

int AktProject::addSmeta(int kodObekt, const QString &num, const QString &name, int lines, int linesWithRes,
                         int resPerLine)
{
    const auto kod = int32_t(work->nextId(QStringLiteral("GEN_AKT_SMETA_ID")));
    work->execute(QStringLiteral("INSERT INTO AKT_SMETA (KOD, KOD_AKT_OBEKT, NUM, NAME) VALUES (?, ?, ?, ?)"),
                  {kod, int32_t(kodObekt), num, name});
    work->commit();
    db::Statement rab = work->prepare(QStringLiteral(
        "INSERT INTO AKT_RAB (KOD, KOD_AKT_SMETA, KOD_RAZDEL, NUM, KODE, KOL, PRICE, SUMMA, TIP, KODV, KOD_AKT_MAT) "
        "VALUES (?, ?, 7, ?, 'E1-1', 2.5, 100.25, 250.63, 'R', '1', ?)"));
    db::Statement res = work->prepare(QStringLiteral(
        "INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, KODR, NORMAR, RASHOD, PRICE, SUMMA, KODV, KOD_AKT_MAT) "
        "VALUES (?, ?, ?, 1.5, 3.75, 12.5, 46.88, '3', ?)"));
    for (int line = 1; line <= lines; ++line) {
        const auto kodRab = int32_t(work->nextId(QStringLiteral("GEN_AKT_RAB_ID")));
        rab.execute({kodRab, kod, int32_t(line), int32_t(1000 + line)});
        for (int r = 0; line <= linesWithRes && r < resPerLine; ++r)
            res.execute({int32_t(work->nextId(QStringLiteral("GEN_AKT_RES_ID"))), kodRab,
                         QStringLiteral("R%1").arg(r), int32_t(2000 + r)});
    }
    work->commit();
    return kod;
}

int AktProject::openMonth(int yearCode, int monthCode)
{
    const NewAktMonthOutcome out = CreateAktMonthCommand(context(), yearCode, monthCode);
    EXPECT_EQ(out.result, NewAktMonthOutcome::Result::Created);
    return out.kodMonth;
}

void AktProject::addAktItog(int kodAkt, int tipItog, const QString &summa)
{
    work->execute(QStringLiteral("INSERT INTO ITOG_NAKOP (KOD, KOD_AKT, KOD_RAZDEL, TIP_ITOG, SUMMA) "
                                 "VALUES (?, ?, -1, ?, ?)"),
                  {int32_t(work->nextId(QStringLiteral("GEN_ITOG_NAKOP_ID"))), int32_t(kodAkt), int32_t(tipItog),
                   summa});
    work->commit();
    work->commit();
}

int AktProject::count(const QString &sql, const std::vector<db::Value> &params)
{
    db::Cursor c = work->query(sql, params);
    c.next();
    return c.toInt(0);
}
