/*
 * Checks the estimate widgets themselves: the Excel preview dialog, the tab frame with its grids,
 * the red marking of unclassified rows, the modal list of processed lines, and how an error raised
 * inside a grid's row change is reported. Most tests start from processed, which loads a plain
 * sheet, processes it and returns the tab frame. The helpers find columns by header text and read
 * the foreground brush to tell red rows. Direct writes through a second connection, followed by
 * Refresh, change the stored rows under an open tab.
 */
#include "ui/ImportWindowFixture.h"

#include "estimates/LoadedSmetaStore.h"
#include "estimates/SmetaViewSets.h"
#include "estimates/ui/FrameLoadSmeta.h"
#include "common/ui/RedTextRows.h"
#include "estimates/ui/SmSmetaView.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QTableView>

namespace {

QStringList headers(const QTableView *grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Finds the column by its header text, so renamed or reordered columns break the lookup and not a
// position.
QString cell(const QTableView *grid, int row, const QString &header)
{
    const int column = int(headers(grid).indexOf(header));
    return grid->model()->data(grid->model()->index(row, column)).toString();
}

// Red means a ForegroundRole brush of pure red; a cell with no brush counts as not red.
bool drawnRed(const QTableView *grid, int row, int column = 0)
{
    const QVariant brush = grid->model()->data(grid->model()->index(row, column), Qt::ForegroundRole);
    return brush.canConvert<QBrush>() && brush.value<QBrush>().color() == QColor(Qt::red);
}

// The estimate loaded from a plain sheet and processed, its tab shown.
TfrmLoadSmeta *processed(ImportWindowFixture &f)
{
    // Returns null when the current tab is not an estimate frame, which is why callers assert on
    // it.
    f.startOnEstimate();
    f.load("actLoadSmetaExcel", f.workbook("plain.xlsx", SmetaLayout::Plain), true);
    f.action("actSmetaProcessing")->trigger();
    return qobject_cast<TfrmLoadSmeta *>(f.pcSmetaView()->currentWidget());
}

} // namespace

TEST(SmetaViews, PreviewShowsTheSheetWithItsFirstRowAsTitles)
{
    ImportWindowFixture f;
    f.startOnEstimate();
    auto *preview = f.window->fmExcelToGrid();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->objectName(), "fmExcelToGrid");
    f.ui.chooseFile(f.workbook("plain.xlsx", SmetaLayout::Plain));
    QString heading;
    int columns = 0;
    bool defaultOk = false;
    // The handler must be registered before the action that opens the modal dialog; it records
    // what the dialog shows, then accepts it.
    whenModal<TfmExcelToGrid>([&](TfmExcelToGrid *d) {
        QAbstractItemModel *grid = d->findChild<QTableView *>("sgExcel")->model();
        columns = grid->columnCount();
        heading = grid->data(grid->index(0, 2)).toString(); // sheet row 2, column C
        defaultOk = d->butOk->isDefault();
        d->butOk->click();
    });
    f.action("actLoadSmetaExcel")->trigger();
    EXPECT_EQ(columns, 8);
    EXPECT_EQ(heading, "ЛОКАЛЬНАЯ СМЕТА");
    EXPECT_TRUE(defaultOk);
    EXPECT_EQ(preview->butOk->text(), "Ок");
    EXPECT_EQ(preview->butCancel->text(), "Отмена");
}

TEST(SmetaViews, TabShowsLoadedAndProcessedLinesWithTheirResourcesAndUnclassifiedInRed)
{
    ImportWindowFixture f;
    TfrmLoadSmeta *frame = processed(f);
    ASSERT_TRUE(frame);

    ASSERT_EQ(frame->pcLoadSmeta->count(), 2);
    EXPECT_EQ(frame->pcLoadSmeta->tabText(0), "Загруженный файл");
    EXPECT_EQ(frame->pcLoadSmeta->tabText(1), "Обработанный");
    EXPECT_EQ(frame->pcLoadSmeta->currentWidget(), frame->tsLoadFile);
    for (const char *name : {"dbgrLoadSmeta", "dbgrLoadRes", "dbgrSmSmeta", "dbgrSmRes", "dbgrItog"})
        EXPECT_TRUE(frame->findChild<QTableView *>(name)) << name;
    EXPECT_EQ(headers(frame->dbgrSmSmeta), (QStringList{"KOD", "KOD_SMETA", "KOD_RAZDEL", "NUM", "TIP", "KODV", "KODE",
                                                        "Name_Rab", "KODI", "KOL", "PRICE", "SUMMA", "TIPBOOK"}));
    EXPECT_EQ(frame->dbgrLoadSmeta->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Loaded lines as the sheet gave them; the resources grid follows the selected item.
    EXPECT_EQ(cell(frame->dbgrLoadSmeta, 0, "KODE"), "E1-1-1");
    EXPECT_EQ(cell(frame->dbgrLoadSmeta, 0, "KODV"), "00");
    EXPECT_EQ(cell(frame->dbgrLoadSmeta, 1, "Name_Rab"), "РАБОТА БЕЗ РАСЦЕНКИ");
    ASSERT_EQ(frame->dbgrLoadRes->model()->rowCount(), 1);
    // The first item's resource key, kept so the selection change can be seen to bring in a
    // different resource.
    const QString firstResource = cell(frame->dbgrLoadRes, 0, "KOD");
    frame->dbgrLoadSmeta->selectRow(1);
    ASSERT_EQ(frame->dbgrLoadRes->model()->rowCount(), 1);
    EXPECT_NE(cell(frame->dbgrLoadRes, 0, "KOD"), firstResource);
    EXPECT_EQ(cell(frame->dbgrLoadRes, 0, "Name_Res"), "ЗАТРАТЫ ТРУДА");

    // A line the normative base classified is drawn as usual, one it did not in red.
    QAbstractItemModelTester tester(frame->dbgrSmSmeta->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(cell(frame->dbgrSmSmeta, 0, "TIP"), "E");
    EXPECT_FALSE(drawnRed(frame->dbgrSmSmeta, 0));
    EXPECT_EQ(cell(frame->dbgrSmSmeta, 1, "TIP"), "");
    EXPECT_TRUE(drawnRed(frame->dbgrSmSmeta, 1));
    // Column 7 is Name_Rab, so the red covers the whole row and not just the code.
    EXPECT_TRUE(drawnRed(frame->dbgrSmSmeta, 1, 7));

    // A resource without a determinant is red in every cell.
    EXPECT_FALSE(drawnRed(frame->dbgrSmRes, 0));
    {
        auto c = f.connect();
        // The write goes through its own connection and is committed, then Refresh re-reads the
        // grids.
        c->execute("UPDATE SM_RES SET KODV = NULL WHERE KOD_SM_SMETA IN (SELECT KOD FROM SM_SMETA WHERE KOD_SMETA = ?)",
                   {int32_t(f.kod)});
        c->commit();
    }
    frame->Refresh();
    QAbstractItemModelTester resTester(frame->dbgrSmRes->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(frame->dbgrSmRes->model()->rowCount(), 1);
    for (int c = 0; c < frame->dbgrSmRes->model()->columnCount(); ++c)
        EXPECT_TRUE(drawnRed(frame->dbgrSmRes, 0, c)) << c;

    // A code cut when it was loaded is red whatever determinant it kept.
    {
        auto c = f.connect();
        // The determinant is set on purpose so that only the cut mark can make the row red.
        c->execute("UPDATE SM_RES SET KODV = '10', KODR = ? WHERE KOD_SM_SMETA IN (SELECT KOD FROM SM_SMETA "
                   "WHERE KOD_SMETA = ?)",
                   {QStringLiteral("10100") + CutCodeMark, int32_t(f.kod)});
        c->commit();
    }
    frame->Refresh();
    ASSERT_EQ(frame->dbgrSmRes->model()->rowCount(), 1);
    EXPECT_TRUE(drawnRed(frame->dbgrSmRes, 0));
}

TEST(SmetaViews, ProcessedListIsReadOnlyAndEmptyForAnUnprocessedEstimate)
{
    ImportWindowFixture f;
    f.startOnEstimate();
    // The shared list outlives the modal handler's copy of it; the handler records headers, rows,
    // any editable NAME cell (column 5) and any edit triggers, then rejects the dialog.
    const auto shownRows = [&f] {
        auto rows = std::make_shared<QStringList>();
        whenModal<TfmSmSmetaView>([rows](TfmSmSmetaView *view) {
            QTableView *grid = view->dbgSmSmeta;
            *rows << headers(grid).join(u' ');
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                *rows << cell(grid, r, "NUM") + " " + cell(grid, r, "KODE") + " " + cell(grid, r, "NAME");
                if (grid->model()->flags(grid->model()->index(r, 5)) & Qt::ItemIsEditable)
                    *rows << "editable";
            }
            if (grid->editTriggers() != QAbstractItemView::NoEditTriggers)
                *rows << "edit triggers";
            view->reject();
        });
        f.action("actSmSmetaView")->trigger();
        return *rows;
    };
    const QString columns = "KOD KOD_SMETA KOD_RAZDEL NUM KODE NAME KODI KOL PRICE SUMMA";
    // Before processing, only the header line is recorded.
    EXPECT_EQ(shownRows(), QStringList{columns});

    f.load("actLoadSmetaExcel", f.workbook("plain.xlsx", SmetaLayout::Plain), true);
    f.action("actSmetaProcessing")->trigger();
    EXPECT_EQ(shownRows(), (QStringList{columns, "1 E1-1-1 РАЗРАБОТКА ГРУНТА", "2 Х-999 РАБОТА БЕЗ РАСЦЕНКИ"}));
}

TEST(SmetaViews, AnErrorInsideTheGridsRowChangeIsShownAsAMessage)
{
    ImportWindowFixture f;
    TfrmLoadSmeta *frame = processed(f);
    ASSERT_TRUE(frame);
    // Another program changes the store under the open tab: reading the resources of
    // the next item now fails inside the grid's row change.
    {
        auto other = f.connect();
        // Dropping a column the resource query reads makes the next read of resources fail.
        other->execute("ALTER TABLE LOAD_RES DROP KODM");
        other->commit();
    }
    f.ui.messages.clear();
    frame->dbgrLoadSmeta->selectRow(1);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_TRUE(f.ui.messages[0].text.contains("KODM")) << f.ui.messages[0].text.toStdString();
    // The window goes on: the other grids still answer, and reading the tab again tells again.
    EXPECT_EQ(frame->dbgrLoadSmeta->currentIndex().row(), 1);
    EXPECT_EQ(cell(frame->dbgrSmSmeta, 0, "TIP"), "E");
    // Refresh reads the resources again, hits the same error and shows a second message.
    frame->Refresh();
    EXPECT_EQ(f.ui.messages.size(), 2u);
}
