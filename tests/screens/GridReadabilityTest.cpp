/*
 * Opens both programs on a demo working folder whose acts carry a work line with a very long name
 * worth over a billion, and on a checking workbook with a line like it. For each named grid, found
 * in any window, every number cell, every cell of a tree, and every column and footer title must
 * fit its width unelided. Cells checked and numbers over a billion are summed per grid. A grid
 * that shows nothing, or that lacks the large line where it should show it, then fails.
 */
#include "CliProcess.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "XlsxFixtureWriters.h"

#include "acts/ui/register/AktPage.h"
#include "acts/ui/workspace/AktWork.h"
#include "acts/ui/dialogs/SPDogovor.h"
#include "checker/GlobalRec.h"
#include "checker/VerdixDM.h"
#include "checker/ui/TfmMain.h"
#include "checker/ui/TfrmSmeta.h"
#include "common/db/Connection.h"
#include "common/ui/GridFooter.h"
#include "common/workbook/Workbook.h"
#include "estimates/DM.h"
#include "kamdor/ui/Main.h"
#include "kamdor/ui/MainActions.h"
#include "sprav/ui/Sprav.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Long enough to overflow a name column, so tree cells, which are checked whatever their text,
// must be wide enough or wrap it.
const QString kLongName = QStringLiteral(
    "УСТРОЙСТВО МОНОЛИТНЫХ ЖЕЛЕЗОБЕТОННЫХ ПЕРЕКРЫТИЙ ТОЛЩИНОЙ ДО 200 ММ НА ВЫСОТЕ ДО 30 М ОТ ОПОРНОЙ "
    "ПЛОЩАДКИ С УСТАНОВКОЙ И РАЗБОРКОЙ ОПАЛУБКИ, АРМИРОВАНИЕМ И УХОДОМ ЗА БЕТОНОМ В ЗИМНИХ УСЛОВИЯХ");

// A number as the grids show amounts, quantities and codes.
bool isNumber(const QString &text)
{
    // Spaces or no-break spaces may group digits and a comma marks decimals: "1 612 315 135,43"
    // matches, "1.5" does not.
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9 \\x{00A0}]*(,[0-9]+)?$"));
    return number.match(text).hasMatch();
}

bool overABillion(const QString &text)
{
    // The integer part, with separators removed, must have at least ten digits: "1 612 315 135,43"
    // leaves 1612315135, which has ten digits and passes.
    return isNumber(text) && text.section(u',', 0, 0).remove(u' ').remove(QChar(0x00A0)).size() >= 10;
}

// Brings a view into sight through the tab pages it lies on.
void bringIntoSight(QWidget *widget)
{
    // Walking up the parents, wherever a QStackedWidget sits in a QTabWidget, the tab holding the
    // branch is selected, so nested tabs are opened from the inside out.
    for (QWidget *child = widget, *parent = widget->parentWidget(); parent; child = parent, parent = parent->parentWidget())
        if (auto *pages = qobject_cast<QStackedWidget *>(parent))
            if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()))
                tabs->setCurrentWidget(child);
    // Lets layout run so the sizes measured afterwards are current.
    QApplication::processEvents();
}

// The cells a view has in sight: every row of a grid, every expanded node of a tree.
QModelIndexList rowsOf(const QAbstractItemView *view, const QModelIndex &parent = {})
{
    QModelIndexList rows;
    const QAbstractItemModel *model = view->model();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    // Only column 0 of each row is collected, and recursion goes only into expanded nodes because
    // collapsed children are not in sight.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        rows << index;
        if (tree && tree->isExpanded(index))
            rows << rowsOf(view, index);
    }
    return rows;
}

QHeaderView *columnsOf(const QAbstractItemView *view)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    return qobject_cast<const QTreeView *>(view)->header();
}

struct Seen
{
    int cells = 0;
    int billions = 0;
};

// Checks that the view shows its numbers (every cell, for a tree) and titles whole.
Seen checkWhole(QAbstractItemView *view)
{
    Seen seen;
    const auto *table = qobject_cast<const QTableView *>(view);
    const QHeaderView *header = columnsOf(view);
    // The margin comes from the view's own style, so the room computed below follows whatever
    // style the test runs under.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // A section narrower than its size hint would cut its title.
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << "title " << view->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    for (const QModelIndex &first : rowsOf(view)) {
        for (int column = 0; column < header->count(); ++column) {
            // Cells spanned across columns are skipped, since their width is not that of one
            // column.
            if (header->isSectionHidden(column) || (table && table->columnSpan(first.row(), column) > 1))
                continue;
            const QModelIndex index = first.siblingAtColumn(column);
            const QString text = index.data().toString();
            // In tables only numbers are checked; in trees every non-empty cell is.
            if (text.isEmpty() || (table && !isNumber(text)))
                continue;
            const QVariant font = index.data(Qt::FontRole);
            // A cell's own font is resolved against the view's, so a bold cell is measured in
            // bold.
            const QFontMetrics metrics(font.isValid() ? qvariant_cast<QFont>(font).resolve(view->font()) : view->font());
            // The style draws the text inside these margins of the cell (its grid line left
            // out) and elides what does not fit.
            const int room = view->visualRect(index).width() - 2 * margin;
            EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
            // The elision check repeats the width test the way the style cuts text; the viewport's
            // width is printed to help read a failure.
            EXPECT_EQ(metrics.elidedText(text, Qt::ElideRight, room), text) << " in " << view->viewport()->width();
            ++seen.cells;
            seen.billions += overABillion(text) ? 1 : 0;
        }
    }
    const QString footerName = view->objectName() + QStringLiteral("Footer");
    // The footer is found by the view's name plus "Footer" among the parent's children. Only its
    // non-empty columns that the header shows are checked.
    if (const auto *footer = view->parentWidget()->findChild<GridFooter *>(footerName)) {
        for (int column = 0; column < footer->count(); ++column) {
            if (!footer->text(column).isEmpty() && !header->isSectionHidden(column)) {
                EXPECT_GE(footer->sectionSize(column), footer->sectionSizeHint(column))
                    << footer->text(column).toStdString();
            }
        }
    }
    return seen;
}

QString demoWorkFile(const QString &demo)
{
    // The first WORK.FDB anywhere under DATA, or an empty string when there is none.
    QDirIterator files(demo + QStringLiteral("/DATA"), {QStringLiteral("WORK.FDB")}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// The demo's acts with its first work line renamed at length and worth billions, in the
// estimate and in each month.
void addLongLine(const QString &workFile)
{
    auto work = db::Connection::open({workFile});
    // The first line by KOD_AKT_SMETA, then KOD, whose TIP is neither 'G' nor 'Z'.
    auto first = work->query("SELECT FIRST 1 KOD FROM AKT_RAB WHERE TIP NOT IN ('G', 'Z') ORDER BY KOD_AKT_SMETA, KOD");
    ASSERT_TRUE(first.next());
    const int32_t kod = first.toInt(0);
    // A quantity of 2 at this price gives 2 × 1612315135.43 = 3224630270.86. The NAKOP_RAB rows
    // take a quantity of 1, so their sum equals the price.
    work->execute("UPDATE AKT_RAB SET NAME = ?, KOL = 2, PRICE = 1612315135.43, SUMMA = 3224630270.86 WHERE KOD = ?",
                  {db::TextBlob{kLongName}, kod});
    work->execute("UPDATE NAKOP_RAB SET KOL = 1, PRICE = 1612315135.43, SUMMA = 1612315135.43 WHERE KOD_AKT_RAB = ?",
                  {kod});
    // Committed so that the programs' own connections, opened later, read the changed line.
    work->commit();
}

// The demo's workbook for the checking tool with a first line of a long name and an
// amount over a billion.
QString checkWorkbook(const QString &demo)
{
    const auto book = workbook::Workbook::open(demo + QStringLiteral("/Пример сметы.xlsx"));
    const workbook::SheetGrid grid = book->readActiveSheet();
    FixtureSheet sheet{QStringLiteral("Смета"), {}};
    // The sheet's first row stays row 1, the new line becomes row 2, and the demo's row r moves to
    // r + 2 in the 1-based cells.
    for (int column = 0; column < grid.columnCount(); ++column)
        if (!grid.cell(0, column).isEmpty())
            sheet.cells.push_back(text(1, column + 1, grid.cell(0, column)));
    const QStringList added{"1", "Е01-01-001-01", kLongName, "1000 м3", "2", "", "1612315135,43", "3224630270,85"};
    for (int column = 0; column < added.size(); ++column)
        if (!added[column].isEmpty())
            sheet.cells.push_back(text(2, column + 1, added[column]));
    for (int row = 1; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (!grid.cell(row, column).isEmpty())
                sheet.cells.push_back(text(row + 2, column + 1, grid.cell(row, column)));
    const QString path = demo + QStringLiteral("/Проверка.xlsx");
    writeXlsxWithLibxlsxwriter({{sheet}}, path, LxwMode::Normal);
    return path;
}

struct GridCase
{
    const char *name;
    // The grid shows the line worth billions.
    bool billions;
};

} // namespace

TEST(GridReadability, EveryGridOfBothProgramsShowsItsNumbersAndTitlesWhole)
{
    // A comma decimal separator, so displayed numbers take the form isNumber expects.
    ScopedRegionalFormat format{u','};
    TempFolder dir;
    const QString demo = dir.file(QStringLiteral("demo"));
    ASSERT_EQ(runCli({"init", demo, "--demo"}).rc, 0);
    const QString workFile = demoWorkFile(demo);
    ASSERT_FALSE(workFile.isEmpty());
    addLongLine(workFile);

    ScriptedInteraction ui;
    TfmDM dm(ui);
    TfmMain kamdor(dm, ui, demo);
    kamdor.resize(1600, 1000);
    kamdor.show();
    kamdor.pcMain->setCurrentWidget(kamdor.tsAkt);
    kamdor.actions().actOpenAktWork->trigger();
    auto *work = qobject_cast<TfrmAktWork *>(kamdor.pcMain->currentWidget());
    ASSERT_TRUE(work);
    // A Yes is queued before the action that follows, so a question it asks gets answered without
    // a dialog.
    ui.answer(UserInteraction::Button::Yes);
    work->actOpenAllSmeta->trigger();
    // Every summary refresh button is clicked, so the summary grids hold rows before they are
    // measured.
    for (QToolButton *refresh : work->findChildren<QToolButton *>(QStringLiteral("butSvodRefresh")))
        refresh->click();
    TfmSPDogovor contracts(*dm.ibDogovor(), *dm.ibOrgan(), ui, &kamdor);
    contracts.resize(1600, 600);
    contracts.show();
    TfmSprav books(ui, &kamdor);
    books.dsView = books.dsEdit = dm.ibSPOpred();
    books.ShowSprav(1, dm.ibSPOpred());
    books.show();

    GlobalRec settings;
    settings.WorkingDir = demo;
    verdix::TfmDM checkDm;
    // ConnectDB signals success with an empty string.
    ASSERT_EQ(checkDm.base().ConnectDB(demo + QStringLiteral("/BaseNorm"), TfmDMBaseNorm::Units::Open), QString());
    verdix::TfmMain verdix(settings, checkDm, ui);
    // The first sheet is always taken, so opening the workbook asks nothing.
    verdix.setSheetChooser([](const QStringList &sheets) { return sheets.first(); });
    verdix.resize(1600, 1000);
    verdix.show();
    ASSERT_TRUE(verdix.CreateSmetaTabSheet(checkWorkbook(demo)));
    // Both checks run on the tab just created, before any grid is measured.
    verdix.arrFrmSmeta(1)->butCheckFormula->click();
    verdix.arrFrmSmeta(1)->butCheckBase->click();

    // billions is set for the grids expected to show the line worth over a billion.
    const GridCase grids[] = {
        {"dbgrTreeSmeta", false}, {"dbgAktStroyka", false}, {"dbtvObekt", false},     {"dbgrMonth", false},
        {"dbtvAkt", true},        {"dbgrAktRab", true},      {"dbgrAktRes", false},    {"dbgrAktMat", false},
        {"dbgrSvodRab", true},    {"dbgrNakopRab", true},    {"dbgrNakopMat", false},  {"dbgRegister", false},
        {"dbGrid", false},        {"dbgLoad", false},        {"dbgCheckMath", true},   {"dbgCheckBase", false},
    };
    const QList<QWidget *> windows{&kamdor, &contracts, &books, &verdix};
    for (const GridCase &grid : grids) {
        SCOPED_TRACE(grid.name);
        Seen seen;
        for (QWidget *window : windows) {
            // One name may match several views across the windows; all of them are checked and
            // their counts summed.
            for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>(QLatin1String(grid.name))) {
                bringIntoSight(view);
                // A grid that cannot be brought into sight stops the test, as its widths would
                // mean nothing.
                ASSERT_TRUE(view->isVisible());
                const Seen one = checkWhole(view);
                seen.cells += one.cells;
                seen.billions += one.billions;
            }
        }
        // A grid with no checked cell fails, so one renamed or left empty cannot pass unnoticed.
        EXPECT_GT(seen.cells, 0);
        if (grid.billions) {
            EXPECT_GT(seen.billions, 0);
        }
    }
}
