// Every statement the work on a month, an act and an estimate runs is prepared again on
// the acts database and its plan read from the engine: none may read the accumulation
// tables or the resources whole. A project's history grows these tables by a month's
// rows each month, so a scan makes every act slower the longer the project runs.
#include "AktProject.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "acts/AktSmetaHeader.h"
#include "acts/AktTree.h"
#include "acts/AktWorkCommands.h"
#include "calc/AktSvod.h"
#include "calc/M29Fill.h"
#include "calc/NakopMat.h"
#include "calc/NakopRows.h"
#include "common/db/Statement.h"
#include "common/db/StatementLog.h"
#include "reports/F3Reports.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"
#include "reports/ReportTemplates.h"
#include "reports/TrudReport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList kGrowing{"NAKOP_RAB", "NAKOP_RES", "NAKOP_MAT", "ITOG_NAKOP", "AKT_RES"};

// The growing tables a plan reads whole: row by row, or in the order of an index walked
// from end to end (an ORDER BY the engine serves from the key index of every month).
QStringList scannedTables(const QString &plan)
{
    static const QRegularExpression scan(QStringLiteral(
        "Table \"(\\w+)\"(?: as \"[^\"]*\")? (?:Full Scan|Access By ID\\s*->\\s*Index \"[^\"]+\" Full Scan)"));
    QStringList tables;
    for (auto it = scan.globalMatch(plan); it.hasNext();) {
        const QString table = it.next().captured(1);
        if (kGrowing.contains(table) && !tables.contains(table))
            tables << table;
    }
    return tables;
}

bool isQuery(const QString &sql)
{
    static const QRegularExpression dml(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|MERGE|WITH)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}

// Each statement with the growing tables its plan scans, one per line.
QStringList scansOf(db::Connection &work, const QStringList &statements)
{
    QStringList found;
    for (const QString &sql : statements) {
        if (!isQuery(sql))
            continue;
        const QString plan = work.prepare(sql).plan();
        const QStringList tables = scannedTables(plan);
        if (!tables.isEmpty())
            found << tables.join(u',') + QStringLiteral(": ") + sql + u'\n' + plan;
    }
    return found;
}

class QueryPlanTest : public ::testing::Test
{
protected:
    QueryPlanTest()
    {
        ReportTemplates::install(p.dir.file(QStringLiteral("EXCEL")));
        const int obekt = p.addObekt(QStringLiteral("1"), QStringLiteral("Корпус"));
        smeta = p.addSmeta(obekt, QStringLiteral("1"), QStringLiteral("Фундаменты"), 40, 30, 4);
        other = p.addSmeta(obekt, QStringLiteral("2"), QStringLiteral("Стены"), 20, 20, 2);
        // A project's resources outnumber one estimate's lines: on tables of a few rows
        // the engine drives a join from either side alike and a scan would go unseen.
        p.addSmeta(obekt, QStringLiteral("3"), QStringLiteral("Кровля"), 400, 400, 5);
        p.work->execute(QStringLiteral("INSERT INTO AKT_RAZDEL (KOD, KOD_AKT_SMETA, NUM_KOD, NAME) VALUES (1, ?, 7, 'Р')"),
                        {int32_t(smeta)});
        p.work->commit();
        // Plans are read on a project with a year of history, as the engine sees it then.
        for (int m = 1; m <= 11; ++m)
            p.openMonth(5, m);
    }

    int aktOf(int kodSmeta, int kodMonth)
    {
        return p.count(QStringLiteral("SELECT KOD FROM AKT WHERE KOD_AKT_SMETA = ? AND KOD_AKT_MONTH = ?"),
                       {int32_t(kodSmeta), int32_t(kodMonth)});
    }
    int first(const QString &sql, int key) { return p.count(sql, {int32_t(key)}); }

    AktProject p;
    int smeta = 0, other = 0;
};

TEST_F(QueryPlanTest, PlannedScansOfTheGrowingTablesAreFound)
{
    const QStringList planted{
        QStringLiteral("SELECT KOD FROM NAKOP_RES WHERE RASHOD > ?"),
        // The act's resources read from the resource side: every month's rows are read.
        QStringLiteral("SELECT S.KOD FROM NAKOP_RES S LEFT JOIN AKT_RES A ON A.KOD = S.KOD_AKT_RES "
                       "JOIN NAKOP_RAB N ON N.KOD = S.KOD_NAKOP_RAB WHERE N.KOD_AKT = ?"),
        // The act's lines in key order, walking the key index of every month's lines.
        QStringLiteral("SELECT KOD FROM NAKOP_RAB WHERE KOD_AKT = ? ORDER BY KOD"),
        QStringLiteral("SELECT KOD FROM NAKOP_RAB WHERE KOD_AKT = ? ORDER BY KOD + 0"),
        // An estimate's resources read from the resource side: every estimate's are read.
        QStringLiteral("SELECT S.KOD_AKT_RAB FROM AKT_RES S JOIN AKT_RAB R ON R.KOD = S.KOD_AKT_RAB "
                       "WHERE R.KOD_AKT_SMETA = ? ORDER BY S.KOD + 0"),
    };
    const QStringList scans = scansOf(*p.work, planted);
    ASSERT_EQ(scans.size(), 4) << scans.join(u'\n').toStdString();
    EXPECT_TRUE(scans[0].startsWith(QStringLiteral("NAKOP_RES: "))) << scans[0].toStdString();
    EXPECT_TRUE(scans[1].startsWith(QStringLiteral("NAKOP_RES: "))) << scans[1].toStdString();
    EXPECT_TRUE(scans[2].startsWith(QStringLiteral("NAKOP_RAB: "))) << scans[2].toStdString();
    EXPECT_TRUE(scans[3].startsWith(QStringLiteral("AKT_RES: "))) << scans[3].toStdString();
}

TEST_F(QueryPlanTest, MonthActAndEstimateWorkReadsThroughIndexes)
{
    ScriptedInteraction &ui = p.ui;
    db::Connection &work = *p.work;
    IDataType koof;
    koof.TranspMat = 3, koof.zNDS = 12;
    const ReportPlace place{p.dir.path(), p.dir.file(QStringLiteral("RESULT")), ui};
    ExcelAktInfoRec info;
    info.StrName = info.ObjectName = info.SmetaName = QStringLiteral("Т");

    QStringList ran;
    int month = 0;
    {
        db::StatementLog log;
        month = p.openMonth(5, 12);
        ran = log.texts();
    }
    const int akt = aktOf(smeta, month);
    const int line = first(QStringLiteral("SELECT MIN(KOD) FROM NAKOP_RAB WHERE KOD_AKT = ?"), akt);
    const int lineRes = first(QStringLiteral("SELECT MIN(KOD) FROM NAKOP_RES WHERE KOD_NAKOP_RAB = ?"), line);
    const int kodAktRab = first(QStringLiteral("SELECT KOD_AKT_RAB FROM NAKOP_RAB WHERE KOD = ?"), line);
    for (int i = 0; i < 12; ++i)
        ui.answer(UserInteraction::Button::Yes);

    db::StatementLog log;

    // The workspace and the estimate view.
    AktTree::ReadObektTree(work, testCalendar());
    AktTree::ReadAktView(work, testCalendar());
    ReadAktSmetaHeader(work, smeta);
    CreateMissingAktsCommand(p.context());
    // The month view: its lines, resources and materials, and every command on them.
    ReadAktLines(work, akt);
    ReadNakopResRows(work, line);
    GetKolBefore(work, kodAktRab, akt, true);
    GetKolAll(work, kodAktRab);
    SetAktVolume(work, akt, AktLineRef(1), 1.5);
    CopyEstimateVolume(work, akt, AktLineRef(2));
    CopyRemainingVolume(work, akt, AktLineRef::byKod(line));
    SetAktLinePrice(work, akt, line, Money::fromDouble(120));
    SetResourcePrice(work, lineRes, Money::fromDouble(13));
    RepriceFromResources(work, akt, line);
    SetRemainingVolumes(work, akt, ui);
    SetPercentVolumes(work, akt, QStringLiteral("50"), std::nullopt, ui);
    ApproveResPrice(work, akt, 1, QStringLiteral("R0"), Money::fromDouble(14), ui);
    RecountAllLines(work, akt, ui);
    SetResourceCounted(work, akt, QStringLiteral("R1"), false, ui);
    SetResourceCounted(work, akt, QStringLiteral("R1"), true, ui);
    RebuildMaterials(work, akt, ui);
    const std::vector<NakopMatRow> materials = ReadNakopMat(work, akt);
    ASSERT_FALSE(materials.empty());
    SetMaterialPrice(work, materials.front().KOD, Money::fromDouble(15));
    CarryMaterialPrices(work, akt, ui);
    GetMatKolToMonth(work, materials.front().KOD_AKT_MAT, month);
    GetMatPriceToMonth(work, materials.front().KOD_AKT_MAT, month);
    CountAktTotals(work, akt, koof, ui);
    CountSmetaTotals(work, smeta, koof, ui);
    // The printed forms, the summary and M29.
    CountF3(work, place, info, akt, koof, true);
    CountF5(work, place, info, akt, koof);
    CountMat(work, place, info, akt);
    CountMex(work, place, info, akt);
    CountObektF3(work, place, info, 1, month, true);
    CountStroykaF3(work, place, info, month);
    CountSvodTrud(work, place, info, month);
    CreateAktSvod(work, smeta, true, [](int) { return QStringLiteral("МАРТ"); }, ui);
    FillM29(work, smeta);
    // Deleting a month and an estimate.
    DeleteAktMonthCommand(p.context(), month);
    DeleteAktSmetaCommand(p.context(), other);

    ran += log.texts();
    EXPECT_GT(ran.size(), 50);
    const QStringList scans = scansOf(work, ran);
    EXPECT_TRUE(scans.isEmpty()) << scans.join(u'\n').toStdString();
}

} // namespace
