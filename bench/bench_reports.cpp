// The printed forms of a month of one estimate of 2,000 lines with 10,000 resources in
// 20 sections, from the acts database as the month view leaves it (volumes set, totals
// counted, a month before it): F5, F3 without and with sections, the materials and the
// machines statements. Each figure runs from the first database read to the written file.
#include "BenchScale.h"
#include "LargeEstimate.h"
#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/AktMonthCommands.h"
#include "acts/WorkTemplate.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "reports/F3Reports.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"
#include "reports/ReportTemplates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Wall time, and the process's processor time, which other work on the machine does not inflate.
void timed(const char *what, const std::function<QString()> &report)
{
    // The report must return the path of the file it wrote. QFileInfo reports size 0 for a path
    // that does not exist.
    QElapsedTimer timer;
    timer.start();
    // std::clock measures the processor time of the whole process, across all its threads.
    const std::clock_t cpu = std::clock();
    const QString file = report();
    std::printf("%-44s %7.1f ms wall  %7.1f ms cpu  %5.2f MB written\n", what, timer.nsecsElapsed() / 1e6,
                (std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC, QFileInfo(file).size() / 1048576.0);
}

// The header texts are fixed. Only the estimate and act keys vary, and they are passed as text.
ExcelAktInfoRec header(int smeta, int akt)
{
    ExcelAktInfoRec info;
    // Commas chain several assignments on one line. Each assignment is a separate statement in
    // effect.
    info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа на 300 мест";
    info.ObjectKod = "1", info.ObjectNum = "1", info.ObjectName = "Корпус А";
    info.SmetaKod = QString::number(smeta), info.SmetaNum = "1", info.SmetaName = "Фундаменты и стены подвала";
    info.AktKod = QString::number(akt), info.AktNum = "2", info.AktName = "Фундаменты - ФЕВРАЛЬ 2010";
    info.OrganZak.Name = "ООО Заказчик", info.OrganGen.Name = "ООО Генподрядчик";
    return info;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    // Five resources are made per line, and one section is made per 100 lines. So 2000 lines give
    // 10000 resources and 20 sections.
    const int lines = scale(2000, 200), resources = lines * 5;
    TempFolder dir;
    ReportTemplates::install(dir.file("EXCEL"));
    WorkTemplate::create(dir.path(), {});
    scale.skipForcedWritesIfQuick(dir.file(WorkTemplate::fileName()));
    auto work = db::Connection::open({dir.file(WorkTemplate::fileName())});
    MonthRows rows(*work);
    const int smeta = FillLargeEstimate(rows, lines, resources);
    // Section keys run from 1 to lines / 100, and NUM_KOD repeats the key. Every section belongs
    // to the one estimate.
    for (int razdel = 1; razdel <= lines / 100; ++razdel)
        work->execute(QStringLiteral("INSERT INTO AKT_RAZDEL (KOD, KOD_AKT_SMETA, NUM_KOD, NAME, ED_ISM, KOL) "
                                     "VALUES (?, ?, ?, ?, 'М3', 10)"),
                      {int32_t(razdel), int32_t(smeta), int32_t(razdel), QStringLiteral("Раздел %1").arg(razdel)});
    // January's act gets volume 1 and status 1 on all its lines, so February has a worked month
    // before it.
    const int before = rows.akt(smeta, rows.month(2010, 1));
    work->execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = 1, STATUS = 1 WHERE KOD_AKT = ?"), {int32_t(before)});
    const int month = rows.month(2010, 2);
    const int akt = rows.akt(smeta, month);
    // The fixture is committed before the month view's steps run over it.
    work->commit();

    ScriptedInteraction ui;
    IDataType koof;
    koof.TranspMat = 3, koof.SkladMat = 2, koof.zPPH = 8, koof.zNDS = 12;
    // These four calls leave the database as the month view would. February's volumes are set to
    // 50 percent, and the totals of both acts and of the estimate are counted. None of this is
    // timed.
    SetPercentVolumes(*work, akt, QStringLiteral("50"), std::nullopt, ui);
    CountAktTotals(*work, akt, koof, ui);
    CountAktTotals(*work, before, koof, ui);
    CountSmetaTotals(*work, smeta, koof, ui);

    // The reports take their templates from the folder installed above and write into RESULT.
    const ReportPlace place{dir.path(), dir.file("RESULT"), ui};
    const ExcelAktInfoRec info = header(smeta, akt);
    std::printf("month of %d lines with %d resources, from the database to the written file\n", lines, resources);
    timed("F5", [&] { return CountF5(*work, place, info, akt, koof); });
    timed("F3", [&] { return CountF3(*work, place, info, akt, koof, false); });
    // The last argument, true, asks for the sections. The false in the line above gives the plain
    // F3.
    timed("F3 with its sections (one per 100 lines)", [&] { return CountF3(*work, place, info, akt, koof, true); });
    // CountMat rebuilds the material list before writing, so that rebuild is inside its figure.
    timed("materials statement (list rebuilt first)", [&] { return CountMat(*work, place, info, akt); });
    timed("machines statement", [&] { return CountMex(*work, place, info, akt); });
    // The messages the reports left in ui are printed after all the timings, so they do not
    // interleave with the figures.
    for (const QString &message : ui.texts())
        std::printf("message: %s\n", qPrintable(message));
    return 0;
}
