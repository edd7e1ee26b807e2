/*
 * Drives the main window's estimate commands through ImportWindowFixture, with the message boxes
 * answered by the fixture. Each test starts on a selected estimate, triggers a load or processing
 * action, and checks the messages shown, the tree node's status, the info page and the tabs.
 * estimateRows reads the estimate's stored rows back so that cancelled or failed commands can be
 * shown to change nothing. The tests cover a plain load followed by processing, cancelled
 * previews, a prepared load that also processes, a full set of tabs and a missing normative base.
 */
#include "ui/ImportWindowFixture.h"

#include "estimates/SmetaRows.h"
#include "estimates/ui/FrameLoadSmeta.h"
#include "estimates/ui/TreeInfoPages.h"
#include "common/ui/GridFooter.h"

#include <QLineEdit>
#include <QTableView>

namespace {

// Status, loaded lines, processed lines and totals of one estimate, each row prefixed with its
// table. Rows are ordered by KOD, so lines rewritten under new keys show up as a difference.
QStringList estimateRows(MainWindowFixture &f, int kod)
{
    auto c = f.connect();
    QStringList out;
    const std::pair<const char *, const char *> tables[] = {
        {"SMETA", "SELECT STATUS FROM SMETA WHERE KOD = ?"},
        {"LOAD_SMETA", "SELECT KOD, NUM, KODE, KODV, TIP FROM LOAD_SMETA WHERE KOD_SMETA = ? ORDER BY KOD"},
        {"SM_SMETA", "SELECT KOD, NUM, KODE, KODV, TIP FROM SM_SMETA WHERE KOD_SMETA = ? ORDER BY KOD"},
        {"ITOG_SMETA", "SELECT KOD, SUMMA FROM ITOG_SMETA WHERE KOD_SMETA = ? ORDER BY KOD"},
    };
    for (const auto &[table, sql] : tables) {
        db::Cursor rows = c->query(QString::fromLatin1(sql), {int32_t(kod)});
        while (rows.next()) {
            QStringList cells{QString::fromLatin1(table)};
            for (int i = 0; i < rows.columnCount(); ++i)
                cells << (rows.isNull(i) ? QStringLiteral("<null>") : rows.toString(i));
            out << cells.join(u'\t');
        }
    }
    return out;
}

// The status the info page shows for the selected estimate.
QString infoStatus(const MainWindowFixture &f)
{
    return f.window->findChild<QLineEdit *>("dbeSmetaStatus")->text();
}

} // namespace

TEST(SmetaCommands, PlainLoadThenProcessingChangeTheNodeInMemoryAndShowTheTab)
{
    ImportWindowFixture f;
    f.startOnEstimate();
    EXPECT_EQ(f.treeStatus(f.kod), "Нет данных");

    // The last argument decides whether the preview is accepted; the result is the number of rows
    // the preview showed, which must exceed the heading rows.
    const int shownRows = f.load("actLoadSmetaExcel", f.workbook("plain.xlsx", SmetaLayout::Plain), true);
    EXPECT_GT(shownRows, SmetaHeadingRows);
    EXPECT_EQ(f.ui.texts(), QStringList{"Данные успешно прочитаны."});
    EXPECT_EQ(f.treeStatus(f.kod), "Загружен");
    // The info page shows the raw status value, not its name.
    EXPECT_EQ(infoStatus(f), "1");
    // The tree is not rebuilt: its nodes and the selection stay.
    EXPECT_EQ(f.window->treeController().currentNode()->KOD, f.kod);
    // Loading opens no tab.
    EXPECT_EQ(f.pcSmetaView()->count(), 1);

    f.ui.messages.clear();
    f.action("actSmetaProcessing")->trigger();
    EXPECT_EQ(f.ui.texts(), QStringList{"Обработка завершена."});
    EXPECT_EQ(f.treeStatus(f.kod), "Обработан");
    EXPECT_EQ(infoStatus(f), "2");
    ASSERT_EQ(f.pcSmetaView()->count(), 2);
    auto *frame = qobject_cast<TfrmLoadSmeta *>(f.pcSmetaView()->currentWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->info().iKodSmeta, f.kod);
    EXPECT_EQ(frame->dbgrLoadSmeta->model()->rowCount(), 2);
    EXPECT_EQ(frame->dbgrSmSmeta->model()->rowCount(), 2);

    // Loading again over the open tab shows the new rows there; processing again uses that tab.
    f.ui.answer(UserInteraction::Button::Yes);
    f.ui.messages.clear();
    f.load("actLoadSmetaExcel", f.workbook("plain.xlsx", SmetaLayout::Plain), true);
    EXPECT_EQ(f.ui.texts(), (QStringList{"Смета уже содержит данные,. Перезаписать?", "Данные успешно прочитаны."}));
    EXPECT_EQ(f.treeStatus(f.kod), "Загружен");
    // Reloading removes the processed lines, and the open tab shows their absence at once.
    EXPECT_EQ(frame->dbgrSmSmeta->model()->rowCount(), 0);
    EXPECT_EQ(frame->dbgrLoadSmeta->model()->rowCount(), 2);
    // Another tab is made current first, so reusing this estimate's tab has to select it again.
    f.pcSmetaView()->setCurrentIndex(0);
    f.action("actSmetaProcessing")->trigger();
    EXPECT_EQ(f.pcSmetaView()->count(), 2);
    EXPECT_EQ(f.pcSmetaView()->currentWidget(), frame);
    EXPECT_EQ(frame->dbgrSmSmeta->model()->rowCount(), 2);
}

TEST(SmetaCommands, CancelledPreviewLeavesTheEstimateAsItWas)
{
    ImportWindowFixture f;
    f.startOnEstimate();
    const QString file = f.workbook("plain.xlsx", SmetaLayout::Plain);

    // A new estimate stays without data.
    EXPECT_GT(f.load("actLoadSmetaExcel", file, false), 0);
    EXPECT_EQ(f.ui.texts(), QStringList{"Ошибка чтения."});
    EXPECT_EQ(f.treeStatus(f.kod), "Нет данных");
    // The estimate's status is NULL and it has no rows in any table.
    EXPECT_EQ(estimateRows(f, f.kod), QStringList{"SMETA\t<null>"});

    // A processed estimate keeps its loaded and processed rows and its status.
    f.load("actLoadSmetaExcel", file, true);
    f.action("actSmetaProcessing")->trigger();
    const QStringList before = estimateRows(f, f.kod);
    f.ui.messages.clear();
    f.ui.answer(UserInteraction::Button::Yes);
    // Even with the overwrite confirmed, a cancelled preview deletes nothing.
    f.load("actLoadSmetaExcel", file, false);
    EXPECT_EQ(f.ui.texts(), (QStringList{"Смета уже содержит данные,. Перезаписать?", "Ошибка чтения."}));
    EXPECT_EQ(estimateRows(f, f.kod), before);
    EXPECT_EQ(f.treeStatus(f.kod), "Обработан");

    // A cancelled file dialog shows no preview and changes nothing either.
    f.ui.messages.clear();
    f.ui.answer(UserInteraction::Button::Yes);
    // An empty file name plays the part of a cancelled file dialog.
    f.ui.chooseFile(QString());
    f.action("actLoadSmetaExcel")->trigger();
    EXPECT_EQ(f.ui.texts(), (QStringList{"Смета уже содержит данные,. Перезаписать?", "Ошибка чтения."}));
    EXPECT_EQ(estimateRows(f, f.kod), before);
}

TEST(SmetaCommands, PreparedLoadProcessesAndOpensTheTabWithItsTotals)
{
    ImportWindowFixture f;
    f.startOnEstimate();
    f.load("actLoadSmetaKamdor", f.workbook("prepared.xlsx", SmetaLayout::Prepared), true);
    // A prepared load runs processing itself, so processing's message comes before the load's own.
    EXPECT_EQ(f.ui.texts(), (QStringList{"Обработка завершена.", "Данные успешно прочитаны и обработаны."}));
    EXPECT_EQ(f.treeStatus(f.kod), "Обработан");
    EXPECT_EQ(infoStatus(f), "2");
    auto *frame = qobject_cast<TfrmLoadSmeta *>(f.pcSmetaView()->currentWidget());
    ASSERT_TRUE(frame);
    QAbstractItemModel *itog = frame->dbgrItog->model();
    ASSERT_EQ(itog->rowCount(), 1);
    // Column 10 is SUMMA, shown in the grid's money format.
    EXPECT_EQ(itog->data(itog->index(0, 10)).toString(), GridMoneyText(Money::fromUnits(400000)));
    EXPECT_EQ(itog->headerData(1, Qt::Horizontal).toString(), "");
}

TEST(SmetaCommands, ProcessingRunsWithoutATabWhenNoneCanBeOpened)
{
    ImportWindowFixture f;
    std::vector<int> others;
    // A second project with nine estimates, whose tabs fill every slot before the estimate under
    // test is loaded.
    f.fill([&others](ConstructionRows &rows, db::Connection &) {
        const int o = rows.obekt(rows.stroyka("Другая"), "О");
        for (int i = 1; i <= 9; ++i)
            others.push_back(rows.smeta(o, QStringLiteral("Смета %1").arg(i)));
    });
    f.startOnEstimate();
    for (int other : others)
        f.window->OpenLoadSmeta(other);
    ASSERT_EQ(f.pcSmetaView()->count(), LoadSmetaTabs::kMaxPages);
    // Opening those tabs moves the selection away, so the estimate is selected again before its
    // commands run.
    ASSERT_TRUE(f.window->treeController().selectNode(TreeLevel::Smeta, f.kod));

    f.load("actLoadSmetaExcel", f.workbook("plain.xlsx", SmetaLayout::Plain), true);
    f.action("actSmetaProcessing")->trigger();
    EXPECT_EQ(f.ui.texts(), (QStringList{"Данные успешно прочитаны.", "Обработка завершена."}));
    EXPECT_EQ(f.treeStatus(f.kod), "Обработан");
    EXPECT_EQ(f.pcSmetaView()->count(), LoadSmetaTabs::kMaxPages);
    // The estimate under test gets no slot, yet its two processed lines are written.
    EXPECT_EQ(f.window->loadSmetaTabs().slotOf(f.kod), 0);
    EXPECT_EQ(estimateRows(f, f.kod).filter("SM_SMETA").size(), 2);
}

TEST(SmetaCommands, ProcessingWithoutTheNormativeBaseTellsWhyAndChangesNothing)
{
    ImportWindowFixture f;
    // The base is removed before the window starts, so the startup connection fails.
    QDir(f.dir.file("BaseNorm")).removeRecursively();
    f.startOnEstimate();
    EXPECT_TRUE(f.ui.messages.empty());
    // A failed startup connection is reported on the status line, not in a message box.
    ASSERT_FALSE(f.ui.statuses.isEmpty());
    EXPECT_TRUE(f.ui.statuses.first().contains("BaseNorm")) << f.ui.statuses.first().toStdString();

    f.load("actLoadSmetaExcel", f.workbook("plain.xlsx", SmetaLayout::Plain), true);
    const QStringList loaded = estimateRows(f, f.kod);
    f.ui.messages.clear();
    f.action("actSmetaProcessing")->trigger();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_TRUE(f.ui.messages[0].text.contains("BaseNorm")) << f.ui.messages[0].text.toStdString();
    EXPECT_EQ(f.treeStatus(f.kod), "Загружен");
    EXPECT_EQ(estimateRows(f, f.kod), loaded);

    // The base put in place afterwards is found by the next run.
    NormBaseWriter::write(f.dir.file("BaseNorm"), smallNormBase());
    f.ui.messages.clear();
    f.action("actSmetaProcessing")->trigger();
    EXPECT_EQ(f.ui.texts(), QStringList{"Обработка завершена."});
    EXPECT_EQ(f.treeStatus(f.kod), "Обработан");
}
