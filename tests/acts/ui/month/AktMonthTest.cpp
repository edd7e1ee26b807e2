/*
 * These tests drive the monthly act frame: quantity entry in the work-lines grid, repricing
 * through the resource panel, the materials tab, and writing Excel forms and their PDFs. MonthView
 * builds a work database from the template with one estimate and three months, takes the act of
 * the third month and shows the frame over it. Tests act through QTest keystrokes or the frame's
 * actions, then read stored rows with SQL on the same connection the frame uses. OpenedFiles
 * captures file URLs passed to QDesktopServices so no outside program opens them. The PDF tests
 * depend on PATH and on whether LibreOffice's soffice can be found.
 */
#include "LongTemplate.h"
#include "MonthRows.h"
#include "ProcessTree.h"
#include "ScopedEnvironment.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/WorkTemplate.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"
#include "acts/ui/month/AktLinesModel.h"
#include "acts/ui/month/AktMonth.h"
#include "acts/ui/month/NakopResModel.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/ui/GridFooter.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The delegate commits an editor's text after the key's event has been handled.
void pressEnter(QLineEdit *editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    // Without this, a read of the database right after the key would still see the old value.
    QCoreApplication::processEvents();
}

// An estimate with a heading, a work item of volume 100 with two resources and a
// material line; 30 and 25 recorded in the two months before the one shown. More work
// items like the first follow when asked for; the estimate prices none of them as their
// resources cost.
struct MonthView
{
    // Runs a query with one integer parameter and returns the first column of the first row, or an
    // empty string when there is no row.
    QString value(const char *sql, int key) const
    {
        db::Cursor c = work->query(QString::fromUtf8(sql), {int32_t(key)});
        return c.next() ? c.toString(0) : QString();
    }

    // Members are destroyed in reverse order, so the frame goes before the interaction and
    // connection it uses, and the connection closes before the folder is removed.
    TempFolder folder;
    std::unique_ptr<db::Connection> work;
    ScriptedInteraction ui;
    int akt = 0;
    std::unique_ptr<TfrmAktMonth> frame;

    explicit MonthView(int moreWorkItems = 0)
    {
        WorkTemplate::create(folder.path(), {});
        const QString file = folder.file(WorkTemplate::fileName());
        db::Connection::setForcedWrites({file}, false);
        work = db::Connection::open({file});
        MonthRows rows(*work);
        const int smeta = rows.smeta();
        // Row number 0, the heading.
        rows.rab(smeta, {0, "", "", 0, 0, "Z", 7});
        // Work item number 1, estimate volume 100; its two resources use rates 0.5 and 2 at prices
        // 10 and 3.
        const int line = rows.rab(smeta, {1, "Е1-1", "05", 100, 0});
        rows.res(line, {"101010", "10", 0.5, 10});
        rows.res(line, {"000001", "0", 2, 3});
        // The material line, number 2.
        rows.rab(smeta, {2, "С101-1", "10", 4, 250});
        for (int i = 0; i < moreWorkItems; ++i) {
            // Extra items are numbered from 3, each with volume 10 and one resource; MonthView(97)
            // gives 100 grid rows.
            const int more = rows.rab(smeta, {3 + i, "Е1-1", "05", 10, 7});
            rows.res(more, {"101010", "10", 0.5, 10});
        }
        const int first = rows.akt(smeta, rows.month(2010, 1));
        const int second = rows.akt(smeta, rows.month(2010, 2));
        // 30 and 25 in earlier months leave 100 − 30 − 25 = 45 as the volume offered for the shown
        // month.
        rows.volume(first, line, 30);
        rows.volume(second, line, 25);
        akt = rows.akt(smeta, rows.month(2010, 3));
        work->commit();
        AktStroyInfoRec stroy;
        stroy.iKodAktStroyka = 5;
        stroy.StrNum = "12";
        stroy.StrName = "Школа";
        stroy.WorkingDir = folder.path();
        stroy.ResultDir = folder.file("RESULT");
        frame = std::make_unique<TfrmAktMonth>(*work, stroy, akt, ui);
        frame->resize(1000, 700);
        frame->show();
    }
    QTableView *lines() const { return frame->dbgrNakopRab; }
    QModelIndex at(int row, int column) const { return lines()->model()->index(row, column); }
    // Reads one column of the act's line for work item number 1; the column name is spliced into
    // the SQL text, and an empty string means no row.
    QString stored(const QString &column) const
    {
        db::Cursor c = work->query(QStringLiteral("SELECT N.%1 FROM NAKOP_RAB N JOIN AKT_RAB R ON R.KOD = "
                                                  "N.KOD_AKT_RAB WHERE N.KOD_AKT = ? AND R.NUM = 1")
                                       .arg(column),
                                   {int32_t(akt)});
        return c.next() ? c.toString(0) : QString();
    }
    // Every stored value of the act's lines and resources.
    QStringList storedAct() const
    {
        // Lines, then resources, each ordered by KOD, so two snapshots are equal only when no row
        // was added, removed or changed.
        QStringList values;
        for (const char *sql : {"SELECT KOD, KOL, PRICE, SUMMA, STATUS FROM NAKOP_RAB WHERE KOD_AKT = ? ORDER BY KOD",
                                "SELECT S.KOD, S.RASHOD, S.PRICE, S.SUMMA FROM NAKOP_RES S JOIN NAKOP_RAB N ON "
                                "N.KOD = S.KOD_NAKOP_RAB WHERE N.KOD_AKT = ? ORDER BY S.KOD"}) {
            db::Cursor c = work->query(QString::fromUtf8(sql), {int32_t(akt)});
            while (c.next()) {
                QStringList row;
                for (int i = 0; i < c.columnCount(); ++i)
                    row << c.toString(i);
                values << row.join(u'|');
            }
        }
        return values;
    }
    // Makes the cell current, opens its editor, and returns the QLineEdit the delegate placed
    // there, or null if there is none.
    QLineEdit *openEditor(int row, int column)
    {
        lines()->setCurrentIndex(at(row, column));
        lines()->edit(at(row, column));
        return qobject_cast<QLineEdit *>(lines()->indexWidget(at(row, column)));
    }
};

TEST(AktMonth, EnterOnAnUntouchedRowStoresTheOfferedRemainingVolume)
{
    MonthView v;
    QAbstractItemModelTester tester(v.lines()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Row 1 is work item 1. Grey marks the offered remainder, 45, before any entry.
    EXPECT_EQ(v.at(1, AktLinesModel::colKol).data().toString(), "45");
    EXPECT_EQ(v.at(1, AktLinesModel::colKol).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));

    QLineEdit *editor = v.openEditor(1, AktLinesModel::colKol);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "45");
    pressEnter(editor);
    EXPECT_EQ(v.stored("KOL"), "45.000000");
    EXPECT_EQ(v.stored("STATUS"), "1");
    // Once stored, the row is marked with STATUS 1 and shown in green.
    EXPECT_EQ(v.at(1, AktLinesModel::colKol).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));

    // An entered row's editor starts from its stored volume; what is typed is stored.
    editor = v.openEditor(1, AktLinesModel::colKol);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "45");
    editor->setText("12");
    pressEnter(editor);
    EXPECT_EQ(v.stored("KOL"), "12.000000");
    // The resource's use follows the volume: 12 × 0.5 = 6.
    EXPECT_EQ(v.frame->dbgrNakopRes->model()->index(0, NakopResModel::colRashod).data().toString(), "6");

    v.lines()->setFocus();
    // F5 stores the full estimate volume of 100; F6 stores the remainder of 45.
    QTest::keyClick(v.lines(), Qt::Key_F5);
    EXPECT_EQ(v.stored("KOL"), "100.000000");
    QTest::keyClick(v.lines(), Qt::Key_F6);
    EXPECT_EQ(v.stored("KOL"), "45.000000");
    EXPECT_TRUE(v.ui.messages.empty());
}

// The quantity editor stores what the user typed, on Enter and when the user leaves the
// cell; left untouched, it stores nothing, while Enter accepts the offered volume.
TEST(AktMonth, TheQuantityEditorStoresOnlyWhatTheUserGave)
{
    struct Case
    {
        const char *name;
        const char *typed; // nullptr: nothing typed
        bool enter;        // left by Enter, otherwise by a click on another row
        const char *kol, *status;
    };
    // Only the untouched editor that is left by a click stores nothing; it keeps KOL at 0 and the
    // earlier status.
    const Case cases[] = {
        {"untouched, left", nullptr, false, "0.000000", "0"},
        {"typed, left", "7", false, "7.000000", "1"},
        {"typed, Enter", "8", true, "8.000000", "1"},
        {"untouched, Enter", nullptr, true, "45.000000", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MonthView v;
        // The status before editing is kept so the untouched, left case can expect it unchanged.
        const QString status = v.stored("STATUS");
        QLineEdit *editor = v.openEditor(1, AktLinesModel::colKol);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), "45");
        if (c.typed) {
            // Selecting all first makes the typed digits replace the offered "45".
            editor->selectAll();
            QTest::keyClicks(editor, QLatin1String(c.typed));
        }
        if (c.enter) {
            pressEnter(editor);
        } else {
            // Making a cell on another row current closes the editor in place of Enter.
            v.lines()->setCurrentIndex(v.at(2, AktLinesModel::colKodE));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(v.stored("KOL"), c.kol);
        EXPECT_EQ(v.stored("STATUS"), c.typed || c.enter ? QString(c.status) : status);
        EXPECT_TRUE(v.ui.messages.empty()) << v.ui.texts().join('\n').toStdString();
    }
}

// Scrolling reprices nothing: a work item's price follows its resources only after the
// user changed one of them in the panel.
TEST(AktMonth, MovingThroughAHundredLinesChangesNoStoredValue)
{
    // 97 extra items plus the heading, work item 1 and the material line give 100 rows.
    MonthView v(97);
    ASSERT_EQ(v.lines()->model()->rowCount(), 100);
    const QStringList before = v.storedAct();
    v.lines()->setFocus();
    v.lines()->setCurrentIndex(v.at(0, AktLinesModel::colKodE));
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(v.lines(), Qt::Key_Down);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(v.lines(), Qt::Key_Up);
    EXPECT_EQ(v.lines()->currentIndex().row(), 0);
    EXPECT_EQ(v.storedAct(), before);
    // The estimate gives work item 1 a price of 0, and moving through the rows leaves it at zero.
    EXPECT_EQ(v.at(1, AktLinesModel::colPrice).data().toString(), GridMoneyText(Money()));
    EXPECT_TRUE(v.ui.messages.empty()) << v.ui.texts().join('\n').toStdString();
}

TEST(AktMonth, ResourcePanelRepricesItsWorkItemWhenItCloses)
{
    MonthView v;
    // The heading row has no resources, so the panel stays hidden and price approval stays off.
    v.lines()->setCurrentIndex(v.at(0, AktLinesModel::colKodE));
    EXPECT_FALSE(v.frame->plNakopRes->isVisible());
    EXPECT_FALSE(v.frame->actApprovePrice->isEnabled());

    v.lines()->setCurrentIndex(v.at(1, AktLinesModel::colKodE));
    EXPECT_TRUE(v.frame->plNakopRes->isVisible());
    EXPECT_TRUE(v.frame->actApprovePrice->isEnabled());
    QAbstractItemModel *res = v.frame->dbgrNakopRes->model();
    QAbstractItemModelTester tester(res, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(res->rowCount(), 2);
    EXPECT_EQ(v.frame->lbMatTipName->text(), "РАБОТА");

    // Setting the price only changes the panel's model; the repricing checked below happens when
    // moving to row 2 closes the panel.
    ASSERT_TRUE(res->setData(res->index(0, NakopResModel::colPrice), "20"));
    v.lines()->setCurrentIndex(v.at(2, AktLinesModel::colKodE));
    // 0.5 × 20 + 2 × 3 per unit.
    EXPECT_EQ(v.stored("PRICE"), "16.00");
    EXPECT_EQ(v.at(1, AktLinesModel::colPrice).data().toString(), GridMoneyText(Money::fromUnits(160000)));
    // The label now shows the material type of row 2, the material line.
    EXPECT_EQ(v.frame->lbMatTipName->text(), "МЕСТНЫЕ МАТЕРИАЛЫ");
}

TEST(AktMonth, ResourcesTabSwitchesTheActionsAndListsTheMaterials)
{
    MonthView v;
    v.lines()->setCurrentIndex(v.at(1, AktLinesModel::colKodE));
    // F5 fills the volume, so counting materials has amounts to list.
    QTest::keyClick(v.lines(), Qt::Key_F5);
    v.frame->butCountMat->trigger();
    v.frame->pcMonth->setCurrentIndex(1);
    EXPECT_FALSE(v.frame->actSetProc->isEnabled());
    EXPECT_TRUE(v.frame->actPriceToWorks->isEnabled());
    QAbstractItemModel *mat = v.frame->dbgrNakopMat->model();
    QAbstractItemModelTester tester(mat, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The work item's two resources and the material line, untouched as it is.
    ASSERT_EQ(mat->rowCount(), 3);
    // The first material is in use, so only the action that takes it out of use is enabled.
    v.frame->dbgrNakopMat->setCurrentIndex(mat->index(0, 0));
    EXPECT_TRUE(v.frame->actNotUseRes->isEnabled());
    EXPECT_FALSE(v.frame->actUseRes->isEnabled());
}

// Takes the files the view hands to the desktop, in place of the program that would open them.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    // Every file URL opened through QDesktopServices now calls the slot named "open" on this
    // object; the destructor removes the handler.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;

public slots:
    // The handler is named by a string, so it has to be a slot, which needs Q_OBJECT and the moc
    // include at the end of the file.
    void open(const QUrl &url) { paths << url.toLocalFile(); }
};

TEST(AktMonth, AllFormsAreWrittenAndTheirButtonsOpenThem)
{
    MonthView v;
    ReportTemplates::install(v.folder.file("EXCEL"));
    // No form has been written yet, so no view button is on.
    for (QPushButton *view : {v.frame->butF5View, v.frame->butF3View, v.frame->butMatView, v.frame->butMexView})
        EXPECT_FALSE(view->isEnabled());
    v.lines()->setCurrentIndex(v.at(1, AktLinesModel::colKodE));
    // Copying the estimate quantities gives the forms values to write.
    v.frame->actCopyKolSmeta->trigger();

    v.frame->butCountAll->trigger();
    EXPECT_TRUE(v.ui.texts().isEmpty()) << v.ui.texts().join('\n').toStdString();
    for (QPushButton *view : {v.frame->butF5View, v.frame->butF3View, v.frame->butMatView, v.frame->butMexView})
        EXPECT_TRUE(view->isEnabled()) << view->objectName().toStdString();
    // The totals were counted first: the month's value reaches the forms.
    EXPECT_NE(v.value("SELECT SUM(SUMMA) FROM ITOG_NAKOP WHERE KOD_AKT = ?", v.akt), "0.00");
    EXPECT_EQ(v.frame->dbgrNakopMat->model()->rowCount(), 3);

    OpenedFiles opened;
    QTest::mouseClick(v.frame->butF3View, Qt::LeftButton);
    ASSERT_EQ(opened.paths.size(), 1);
    // The F3 button opens the same path that GetResultFileName gives for the F3 form.
    EXPECT_EQ(opened.paths.first(), GetResultFileName(v.folder.file("RESULT"), v.frame->excelInfo(), ReportF3));
}

TEST(AktMonth, AllFormsAreMadeDespiteAMissingTemplateAndItIsNamedOnce)
{
    MonthView v;
    ReportTemplates::install(v.folder.file("EXCEL"));
    // With the F3 template gone, the other forms are still written, and the one error names Ф3 and
    // the file error.
    ASSERT_TRUE(QFile::remove(v.folder.file("EXCEL/Ф3.xls")));
    v.lines()->setCurrentIndex(v.at(1, AktLinesModel::colKodE));
    v.frame->actCopyKolSmeta->trigger();

    v.frame->butCountAll->trigger();
    ASSERT_EQ(v.ui.texts().size(), 1) << v.ui.texts().join('\n').toStdString();
    EXPECT_EQ(v.ui.texts().first(), "Не записаны формы: Ф3.\nОшибка создания файла.\n"
                                     "Если файл открыт Microsoft Excel, закройте файл для пересчета.");
    EXPECT_EQ(v.ui.messages.front().icon, UserInteraction::Icon::Error);
    for (QPushButton *view : {v.frame->butF5View, v.frame->butMatView, v.frame->butMexView})
        EXPECT_TRUE(view->isEnabled()) << view->objectName().toStdString();
    EXPECT_FALSE(v.frame->butF3View->isEnabled());
    EXPECT_EQ(v.frame->dbgrNakopMat->model()->rowCount(), 3);
}

// Each view button has its PDF button beside it, enabled with it; without LibreOffice
// the PDF button names the package to install, opens nothing and keeps the form.
TEST(AktMonth, PdfButtonsFollowTheirFormsAndNameTheMissingPackage)
{
    MonthView v;
    ReportTemplates::install(v.folder.file("EXCEL"));
    const auto pdf = [&](const char *name) { return v.frame->findChild<QPushButton *>(QLatin1String(name)); };
    for (const char *name : {"butF5Pdf", "butF3Pdf", "butMatPdf", "butMexPdf"}) {
        ASSERT_NE(pdf(name), nullptr) << name;
        EXPECT_FALSE(pdf(name)->isEnabled()) << name;
    }
    v.frame->butCountF5->trigger();
    ASSERT_TRUE(v.frame->butF5View->isEnabled());
    EXPECT_TRUE(pdf("butF5Pdf")->isEnabled());
    EXPECT_FALSE(pdf("butF3Pdf")->isEnabled());

    const QByteArray path = qgetenv("PATH");
    // With PATH set to the temp folder, soffice can't be found; PATH is restored right after the
    // click.
    qputenv("PATH", v.folder.path().toLocal8Bit()); // no soffice there
    OpenedFiles opened;
    QTest::mouseClick(pdf("butF5Pdf"), Qt::LeftButton);
    qputenv("PATH", path);
    ASSERT_EQ(v.ui.texts().size(), 1);
    EXPECT_TRUE(v.ui.texts().first().contains("libreoffice-calc-nogui")) << v.ui.texts().first().toStdString();
    EXPECT_TRUE(opened.paths.isEmpty());
    // The F5 form written before the click is still on disk.
    EXPECT_TRUE(QFileInfo::exists(GetResultFileName(v.folder.file("RESULT"), v.frame->excelInfo(), ReportF5)));
    EXPECT_TRUE(pdf("butF5Pdf")->isEnabled());
}

// "Отмена" in the PDF's progress window ends LibreOffice with all it started: no PDF
// is written or opened, the form stays, the status bar says so.
TEST(AktMonth, ACancelledPdfEndsLibreOfficeAndKeepsTheForm)
{
    // With no soffice there is nothing to cancel, so the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice Calc) is not installed: scripts/install-deps installs it";
    MonthView v;
    ReportTemplates::install(v.folder.file("EXCEL"));
    // A department's F5 with a long appendix: LibreOffice works on the form for seconds.
    ASSERT_TRUE(appendLongAppendix(v.folder.file("EXCEL") + "/" + QString::fromUtf8("Ф5.xls"), 1500));
    v.frame->butCountF5->trigger();
    const QString form = GetResultFileName(v.folder.file("RESULT"), v.frame->excelInfo(), ReportF5);
    ASSERT_TRUE(QFileInfo::exists(form));
    const ScopedEnvironment tmp{{"TMPDIR", v.folder.path().toLocal8Bit()}}; // a profile of its own

    QMap<qint64, QString> started;
    bool cancelled = false;
    QTimer watch;
    // Every 20 ms, while the PDF click is still being handled, this records the descendant
    // processes of the test and clicks the progress window's button once soffice is converting.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        started = descendantsOf(QCoreApplication::applicationPid());
        auto *progress = v.frame->window()->findChild<QProgressDialog *>(QStringLiteral("fmPdfProgress"));
        if (progress && progress->isVisible() && sofficeConverting(started)) {
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            cancelled = true;
            watch.stop();
        }
    });
    watch.start(20);
    OpenedFiles opened;
    QPushButton *pdf = v.frame->findChild<QPushButton *>(QStringLiteral("butF5Pdf"));
    QTest::mouseClick(pdf, Qt::LeftButton);
    watch.stop();

    ASSERT_TRUE(cancelled) << "the conversion ended before it was cancelled";
    // Each process seen at the last tick, soffice and whatever it started, must have ended.
    for (auto it = started.cbegin(); it != started.cend(); ++it)
        EXPECT_TRUE(processEnded(it.key())) << it.value().toStdString() << " " << it.key() << " still runs";
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_TRUE(v.ui.messages.empty()) << v.ui.texts().join(u'\n').toStdString();
    EXPECT_TRUE(v.ui.statuses.contains("Создание PDF прервано, файл формы сохранен.")) << v.ui.statuses.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(form));
    // No PDF was left beside the form: same name, with the four characters ".xls" replaced by
    // ".pdf".
    EXPECT_FALSE(QFileInfo::exists(form.chopped(4) + ".pdf"));
    EXPECT_TRUE(pdf->isEnabled());
}

TEST(AktMonth, AFormThatCannotBeWrittenIsToldAndKeepsItsButtons)
{
    MonthView v;
    // No templates in the working folder.
    v.frame->butCountF5->trigger();
    ASSERT_EQ(v.ui.texts().size(), 1);
    EXPECT_EQ(v.ui.texts().first(),
              "Ошибка создания файла.\nЕсли файл открыт Microsoft Excel, закройте файл для пересчета.");
    EXPECT_FALSE(v.frame->butF5View->isEnabled());
}

} // namespace

#include "AktMonthTest.moc"
