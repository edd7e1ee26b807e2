/*
 * Drives the checker's main window, its frames and its dialogs through widgets and actions, with
 * ScriptedInteraction answering and recording message boxes. The VerdixWindowTest fixture builds a
 * TfmMain on a temporary folder, fresh settings and a TfmDM. By default it picks a workbook's last
 * sheet without a dialog. VerdixFrameTest adds a small norm base and one open estimate tab, so the
 * formula check, the base check and the exports can run in turn. whenModal is set up before the
 * action that opens a dialog, and its callback fills in the dialog and closes it.
 */
#include "NormBaseFixture.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "XlsxFixtureWriters.h"
#include "ui/WhenModal.h"

#include "checker/CheckExport.h"
#include "checker/GlobalRec.h"
#include "checker/DM.h"
#include "checker/ui/CheckBaseModel.h"
#include "checker/ui/CheckMathModel.h"
#include "checker/ui/LoadModel.h"
#include "checker/ui/Config.h"
#include "checker/ui/Main.h"
#include "checker/ui/TfmSheetDlg.h"
#include "checker/ui/VerdixStart.h"
#include "common/IniFile.h"
#include "common/ui/GridFooter.h"
#include "common/ui/RadioGroup.h"
#include "common/ui/TwoLevelHeader.h"
#include "common/workbook/Workbook.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace fixtures;

namespace verdix {

namespace {

// Sheet "Смета" with rate Е01-01-001 of 2 units and its resources 21950 (norm
// 1,5, as the base) and 030101 (norm 3, the base says 2); a title sheet first.
FixtureWorkbook estimateWorkbook()
{
    // Writes a title sheet, then the sheet Смета with a header cell and three lines: one rate and
    // its two resources.
    FixtureSheet sheet{QStringLiteral("Смета"), {}};
    const auto line = [&](int row, const char *num, const QString &kode, double norm, double rashod, double price,
                          double summa) {
        sheet.cells.push_back(text(row, 1, QString::fromLatin1(num)));
        sheet.cells.push_back(text(row, 2, kode));
        sheet.cells.push_back(text(row, 3, QStringLiteral("Строка ") + QString::fromLatin1(num)));
        sheet.cells.push_back(number(row, 5, norm));
        // A zero rashod leaves the cell out, so the rate line has no value in column 6.
        if (rashod != 0)
            sheet.cells.push_back(number(row, 6, rashod));
        sheet.cells.push_back(number(row, 7, price));
        sheet.cells.push_back(number(row, 8, summa));
    };
    sheet.cells.push_back(text(1, 1, QStringLiteral("№")));
    line(2, "1", QStringLiteral("Е01-01-001"), 2, 0, 50, 100);
    line(3, "1.1", QStringLiteral("21950"), 1.5, 3, 10, 30);
    // 10 x 6 = 60 against the printed 61 gives the difference 1,00 that the formula check shows
    // for this line.
    line(4, "1.2", QStringLiteral("030101"), 3, 6, 10, 61);
    // The title sheet comes first, so the default chooser's last sheet is Смета.
    return {{FixtureSheet{QStringLiteral("Титул"), {text(1, 1, QStringLiteral("Смета"))}}, sheet}};
}

class VerdixWindowTest : public ::testing::Test
{
protected:
    VerdixWindowTest()
    {
        settings.WorkingDir = folder.path();
        // Stands in for the sheet dialog by taking the last name, here Смета.
        window.setSheetChooser([](const QStringList &sheets) { return sheets.last(); });
    }

    // Writes a fresh copy of the estimate workbook under name in the temporary folder and returns
    // its full path.
    QString workbook(const QString &name)
    {
        const QString path = folder.file(name);
        writeXlsxWithLibxlsxwriter(estimateWorkbook(), path, LxwMode::Normal);
        return path;
    }

    ScopedRegionalFormat comma{u','};
    TempFolder folder;
    GlobalRec settings;
    verdix::TfmDM dm;
    ScriptedInteraction ui;
    // Declared last, so the settings, dm and ui given to it are already constructed when it is
    // built.
    verdix::TfmMain window{settings, dm, ui};
};

} // namespace

TEST(VerdixStart, AnEmptyFolderStartsWithoutAnErrorBox)
{
    TempFolder folder;
    ScriptedInteraction ui;
    // VerdixStart builds the whole program on the folder. With nothing in it no error box may
    // appear, only a status line about the estimate store.
    verdix::VerdixStart start(folder.path(), ui);
    start.window().show();
    for (const ScriptedInteraction::Message &m : ui.messages)
        EXPECT_NE(m.icon, UserInteraction::Icon::Error) << m.text.toStdString();
    EXPECT_TRUE(start.window().statusBar()->currentMessage().startsWith(QStringLiteral("База смет ")))
        << start.window().statusBar()->currentMessage().toStdString();
    // Loading stays enabled even with no base.
    EXPECT_TRUE(start.window().aiLoad->isEnabled());
}

TEST_F(VerdixWindowTest, ClosingTheSecondOfThreeKeepsSlotsFollowingPages)
{
    for (const char *name : {"a.xlsx", "b.xlsx", "c.xlsx"})
        ASSERT_TRUE(window.CreateSmetaTabSheet(workbook(QString::fromLatin1(name))));
    EXPECT_EQ(window.ActivePageSmetaCount(), 3);
    EXPECT_EQ(window.ActivePageSmeta(), 3);
    EXPECT_EQ(window.pcMain->tabText(2), QStringLiteral("c.xlsx"));

    // ActivePageSmeta counts from 1, so tab index 1 is slot 2.
    window.pcMain->setCurrentIndex(1);
    EXPECT_EQ(window.ActivePageSmeta(), 2);
    // The scripted Yes answers the close question.
    ui.answer(UserInteraction::Button::Yes);
    window.actSmetaClose->trigger();

    ASSERT_EQ(window.ActivePageSmetaCount(), 2);
    EXPECT_EQ(ui.texts(), QStringList({"Закрыть смету?"}));
    EXPECT_EQ(window.pcMain->count(), 2);
    // After slot 2 is closed, the slots follow the tab order: a.xlsx stays in slot 1 and c.xlsx
    // moves to slot 2.
    for (int slot = 1; slot <= 2; ++slot)
        EXPECT_EQ(window.pcMain->widget(slot - 1), window.arrFrmSmeta(slot));
    EXPECT_EQ(window.arrFrmSmeta(1)->check().stName(), QStringLiteral("a.xlsx"));
    EXPECT_EQ(window.arrFrmSmeta(2)->check().stName(), QStringLiteral("c.xlsx"));
    EXPECT_EQ(window.ActivePageSmeta(), window.pcMain->currentIndex() + 1);

    // A No answer keeps the tab.
    ui.answer(UserInteraction::Button::No);
    window.actSmetaClose->trigger();
    EXPECT_EQ(window.ActivePageSmetaCount(), 2);
}

TEST_F(VerdixWindowTest, CloseWithoutTabsAsksNothingAndTheEleventhIsRefused)
{
    // With no tab open, closing asks nothing.
    window.actSmetaClose->trigger();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(window.ActivePageSmeta(), 0);

    const QString path = workbook(QStringLiteral("a.xlsx"));
    // MaxSmetaTabs tabs are accepted, here 10; the next call returns false with no message box.
    for (int i = 0; i < verdix::TfmMain::MaxSmetaTabs; ++i)
        ASSERT_TRUE(window.CreateSmetaTabSheet(path));
    EXPECT_FALSE(window.CreateSmetaTabSheet(path));
    EXPECT_EQ(window.pcMain->count(), 10);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VerdixWindowTest, UnreadableWorkbookIsToldAndItsTabStays)
{
    // CreateSmetaTabSheet returns true for a missing file. The tab is still made, and the error
    // box names the file.
    EXPECT_TRUE(window.CreateSmetaTabSheet(folder.file(QStringLiteral("нет.xlsx"))));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("нет.xlsx")));
    EXPECT_EQ(window.pcMain->count(), 1);
}

TEST_F(VerdixWindowTest, SheetDialogChoosesTheSheetRead)
{
    // The chooser now opens the real sheet dialog, parented to the window.
    window.setSheetChooser([this](const QStringList &sheets) { return verdix::TfmSheetDlg::choose(sheets, &window); });
    QStringList offered;
    // Sheets are offered in workbook order, so index 1 picks Смета.
    whenModal<verdix::TfmSheetDlg>([&](verdix::TfmSheetDlg *d) {
        EXPECT_TRUE(d->windowFlags() & Qt::CustomizeWindowHint);
        for (QRadioButton *b : d->rgSheet->findChildren<QRadioButton *>())
            offered << b->text();
        d->rgSheet->setItemIndex(1);
        d->findChild<QPushButton *>(QStringLiteral("butOk"))->click();
    });
    ASSERT_TRUE(window.CreateSmetaTabSheet(workbook(QStringLiteral("a.xlsx"))));
    EXPECT_EQ(offered, QStringList({"Титул", "Смета"}));
    const verdix::TfrmSmeta *frame = window.arrFrmSmeta(1);
    ASSERT_EQ(frame->check().mtbLoad().size(), 3u); // the first row is skipped
    EXPECT_EQ(frame->check().mtbLoad()[0].KODE, QStringLiteral("Е01-01-001"));

    // Cancel leaves the tab with no rows loaded and shows no message.
    whenModal<verdix::TfmSheetDlg>([](verdix::TfmSheetDlg *d) {
        d->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
    });
    ASSERT_TRUE(window.CreateSmetaTabSheet(workbook(QStringLiteral("b.xlsx"))));
    EXPECT_TRUE(window.arrFrmSmeta(2)->check().mtbLoad().empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VerdixWindowTest, RoundSummaIsWrittenWithOkOnly)
{
    const QString ini = GlobalRec::iniPath(folder.path());
    // Ticking the box and then cancelling must neither write the ini nor change the settings.
    whenModal<verdix::TfmConfig>([](verdix::TfmConfig *d) {
        d->cbRoundSumma->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
    });
    window.actConfig->trigger();
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_FALSE(settings.RoundSumma);

    bool shown = true;
    whenModal<verdix::TfmConfig>([&](verdix::TfmConfig *d) {
        // The dialog shows the current setting, still off after the cancel.
        shown = d->cbRoundSumma->isChecked();
        d->cbRoundSumma->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("butOk"))->click();
    });
    window.actConfig->trigger();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(settings.RoundSumma);
    // OK writes RoundSumma to the CONFIG section of the ini, and GlobalRec::read reads it back.
    EXPECT_TRUE(IniFile(ini).readBool(QStringLiteral("CONFIG"), QStringLiteral("RoundSumma"), false));
    EXPECT_TRUE(GlobalRec::read(folder.path()).RoundSumma);
}

TEST_F(VerdixWindowTest, MenusAndDisabledCommands)
{
    EXPECT_FALSE(window.actStroykaNew->isEnabled());
    EXPECT_FALSE(window.actStroykaDelete->isEnabled());
    EXPECT_TRUE(window.tvSmeta->isHidden());
    EXPECT_EQ(dm.GetGaugeName(QStringLiteral("001")), QStringLiteral("-")); // no base connected
}

class VerdixFrameTest : public VerdixWindowTest
{
protected:
    void SetUp() override
    {
        NormBaseWriter::write(folder.file(QStringLiteral("BaseNorm")), smallNormBase());
        // ConnectDB returns an empty string on success. The base is connected before the tab
        // opens, so the checks have it to compare with.
        ASSERT_EQ(dm.base().ConnectDB(folder.file(QStringLiteral("BaseNorm")), TfmDMBaseNorm::Units::Open), QString());
        ASSERT_TRUE(window.CreateSmetaTabSheet(workbook(QStringLiteral("смета.xlsx"))));
        frame = window.arrFrmSmeta(1);
    }

    verdix::TfrmSmeta *frame = nullptr;
};

TEST_F(VerdixFrameTest, ChecksShowTheirPagesInTurn)
{
    // With the base, unit 001 has a name, while the unknown unit 007 still gives "-".
    EXPECT_EQ(dm.GetGaugeName(QStringLiteral("001")), QStringLiteral("м3"));
    EXPECT_EQ(dm.GetGaugeName(QStringLiteral("007")), QStringLiteral("-"));
    // Both check pages stay hidden, and the base check disabled, until the formula check has run.
    EXPECT_FALSE(frame->pcSmeta->isTabVisible(1));
    EXPECT_FALSE(frame->pcSmeta->isTabVisible(2));
    EXPECT_FALSE(frame->butCheckBase->isEnabled());
    // Fatal mode stops at the first inconsistency Qt's model tester finds.
    QAbstractItemModelTester loadTester(frame->dbgLoad->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(frame->dbgLoad->model()->rowCount(), 3);
    EXPECT_EQ(frame->dbgLoad->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ОБОСНОВАНИЕ"));

    // Running the formula check enables the base check and switches to the formula check's page.
    frame->butCheckFormula->click();
    EXPECT_TRUE(frame->butCheckBase->isEnabled());
    EXPECT_EQ(frame->pcSmeta->currentWidget(), frame->tsCheckMath);
    QAbstractItemModelTester mathTester(frame->dbgCheckMath->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel *math = frame->dbgCheckMath->model();
    ASSERT_EQ(math->rowCount(), 3);
    const auto differ = math->index(2, verdix::CheckMathModel::SUMMA_DIFFER);
    EXPECT_EQ(differ.data().toString(), QStringLiteral("1,00"));
    EXPECT_EQ(differ.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(math->index(1, verdix::CheckMathModel::SUMMA_DIFFER).data(Qt::ForegroundRole).isValid());
    // The first column of the rate row is bold.
    EXPECT_TRUE(math->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    // The sums in a footer row under their columns, the difference in red.
    EXPECT_EQ(frame->ftCheckMath->text(verdix::CheckMathModel::SUMMA_DIFFER), QStringLiteral("1,00"));
    EXPECT_EQ(frame->ftCheckMath->model()->headerData(verdix::CheckMathModel::SUMMA_DIFFER, Qt::Horizontal,
                                                      Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    // Text columns such as NAME get no footer sum.
    EXPECT_TRUE(frame->ftCheckMath->text(verdix::CheckMathModel::NAME).isEmpty());

    frame->butCheckBase->click();
    EXPECT_EQ(frame->pcSmeta->currentWidget(), frame->tsCheckBase);
    QAbstractItemModelTester baseTester(frame->dbgCheckBase->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel *base = frame->dbgCheckBase->model();
    // The rate, its two resources, and the base's 000001 and 999999 the estimate lacks.
    ASSERT_EQ(base->rowCount(), 5);
    EXPECT_EQ(base->index(0, verdix::CheckBaseModel::BASE_KODE).data().toString(), QStringLiteral("E1-1-1"));
    // Row 2 is resource 030101, where the base's norm 2 is shown beside the estimate's 3 and the
    // row is red.
    EXPECT_EQ(base->index(2, verdix::CheckBaseModel::BASE_NORMA_R).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(base->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Row 3 is a base line missing from the estimate, shown with its own fixed background colour.
    EXPECT_EQ(base->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_TRUE(frame->dbgCheckBase->isColumnHidden(verdix::CheckBaseModel::KOD_OK));
    // "СМЕТА" once over the estimate's columns, "БАЗА" over the base's.
    const auto *titles = qobject_cast<TwoLevelHeader *>(frame->dbgCheckBase->horizontalHeader());
    ASSERT_TRUE(titles);
    const auto visual = [&](int column) { return titles->visualIndex(column); };
    // A title's span is the pair of visual indexes of its first and last column; NUM has no title,
    // which reads as (0, 0).
    EXPECT_EQ(titles->span(verdix::CheckBaseModel::NAME),
              std::make_pair(visual(verdix::CheckBaseModel::KODE), visual(verdix::CheckBaseModel::RASHOD)));
    EXPECT_EQ(titles->span(verdix::CheckBaseModel::BASE_GAUGE),
              std::make_pair(visual(verdix::CheckBaseModel::BASE_KODE), visual(verdix::CheckBaseModel::BASE_RASHOD)));
    EXPECT_EQ(titles->span(verdix::CheckBaseModel::NUM), std::make_pair(0, 0));
    EXPECT_TRUE(frame->plInfo->isChecked());
    // The info pane is open and shows the first row's text.
    EXPECT_EQ(frame->reInfo->toPlainText(), QStringLiteral("Ок."));
    frame->dbgCheckBase->selectRow(2);
    // Selecting row 2 changes the text to the difference in norm, with the factor 1,5, which is
    // the estimate's 3 over the base's 2.
    EXPECT_EQ(frame->reInfo->toPlainText(), QStringLiteral("Разница в норме расхода.\nКоэффицииент К=1,5"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VerdixFrameTest, ExportsWriteTheirFiles)
{
    // The formula check runs first; its export writes kGridFileName into the working folder.
    frame->butCheckFormula->click();
    frame->findChild<QToolButton *>(QStringLiteral("butFormulaToExcel"))->click();
    auto grid = workbook::Workbook::open(folder.file(QString::fromLatin1(kGridFileName)));
    const workbook::SheetGrid sheet = grid->readActiveSheet();
    // Row 0 holds the headers, so the first line's code is in row 1, column 3; three lines plus
    // the header make four rows.
    EXPECT_EQ(sheet.cell(0, 3), QStringLiteral("ОБСНОВАНИЕ"));
    EXPECT_EQ(sheet.cell(1, 3), QStringLiteral("Е01-01-001"));
    EXPECT_EQ(sheet.rowCount(), 4);

    QString opened;
    // The opener is replaced, so the exported path is recorded rather than opened.
    frame->setFileOpener([&](const QString &path) { opened = path; });
    frame->findChild<QToolButton *>(QStringLiteral("butBaseToExcel"))->click();
    // The base export is named EX- plus the estimate's file name and holds two sheets.
    EXPECT_EQ(opened, folder.file(QStringLiteral("EX-смета.xlsx")));
    EXPECT_EQ(workbook::Workbook::open(opened)->sheetNames().size(), 2);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace verdix
