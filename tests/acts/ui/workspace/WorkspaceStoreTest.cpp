#include "ActsWorkspaceFixture.h"
#include "ui/WhenModal.h"

#include "acts/registers/AktStroykaRegister.h"
#include "acts/ui/dialogs/AktKoof.h"
#include "acts/ui/workspace/AktWork.h"
#include "acts/ui/dialogs/CreateAktMonth.h"
#include "acts/ui/month/AktMonth.h"
#include "common/db/StoreTransaction.h"
#include "kamdor/ui/MainActions.h"
#include "reports/F3Reports.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Button = UserInteraction::Button;

// The workspace opened from the main window with March 2010 opened in it, and the view
// of the first estimate with that month's tab.
struct OpenWorkspace : Workspace
{
    TfrmAktWork *frame = nullptr;
    TfrmAktMonth *month = nullptr;

    OpenWorkspace()
    {
        f.window->actions().actOpenAktWork->trigger();
        frame = qobject_cast<TfrmAktWork *>(f.window->pcMain->currentWidget());
        if (!frame)
            return;
        f.ui.answer(Button::Yes);
        whenModal<TfmCreateAktMonth>([](TfmCreateAktMonth *d) {
            d->cbYear->setCurrentText("2010");
            d->cbMonth->setCurrentText("Март");
            d->accept();
        });
        frame->actNewMonth->trigger();
        frame->CreateAktSmetaTabSheet(1);
        month = frame->findChild<TfrmAktMonth *>();
    }

    int64_t workValue(const QString &sql) const
    {
        auto work = db::Connection::open({file});
        db::Cursor c = work->query(sql);
        return c.next() ? c.toInt64(0) : -1;
    }
};

// Lets the event loop wait once, as it does when the program waits for the user.
void idle()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

struct StoreState
{
    int64_t otherTransactions = 0;
    int64_t oldestSnapshot = 0;
    int64_t nextTransaction = 0;
};

StoreState stateOf(const QString &database)
{
    auto monitor = db::Connection::open({database});
    StoreState s;
    db::Cursor t = monitor->query("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    t.next();
    s.otherTransactions = t.toInt64(0);
    t.close();
    db::Cursor d = monitor->query("SELECT MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION FROM MON$DATABASE");
    d.next();
    s.oldestSnapshot = d.toInt64(0);
    s.nextTransaction = d.toInt64(1);
    return s;
}

} // namespace

// The window and a workspace open, commands run in them and beside them: once the program
// has been idle, none of its transactions is open, and the oldest snapshot of each file
// has moved past the transactions the window and the workspace started with.
TEST(WorkspaceStore, NoTransactionIsOpenWhileTheProgramIsIdle)
{
    OpenWorkspace w;
    ASSERT_TRUE(w.frame && w.month);
    const QString smetaFile = WorkingFolder::baseDir(w.f.dir.path()) + "/SMETA.FDB";
    const StoreState smetaStart = stateOf(smetaFile);
    const StoreState workStart = stateOf(w.file);

    // Commands of the program, and twenty units of work of another user beside them.
    w.month->dbgrNakopRab->setCurrentIndex(w.month->dbgrNakopRab->model()->index(0, 0));
    w.month->actCopyKolSmeta->trigger();
    w.month->actCountItog->trigger();
    auto other = db::Connection::open({w.file});
    for (int i = 0; i < 20; ++i) {
        StoreTransaction recount(*other);
        other->execute("UPDATE AKT_SMETA SET NAME = NAME WHERE KOD = 2");
        recount.commit();
    }
    other.reset();
    w.frame->pcAkt->setCurrentIndex(0);
    idle();

    for (const auto &[file, start] : {std::pair{smetaFile, smetaStart}, std::pair{w.file, workStart}}) {
        SCOPED_TRACE(file.toStdString());
        const StoreState now = stateOf(file);
        EXPECT_EQ(now.otherTransactions, 0);
        EXPECT_GT(now.oldestSnapshot, start.nextTransaction);
    }
    EXPECT_TRUE(w.f.ui.texts().mid(1).isEmpty()) << w.f.ui.texts().join('\n').toStdString();
}

// Coefficients saved in the main window are those the open workspace counts with next:
// "Расчет итога" carries the new storage surcharge into the totals, F3 the new overheads.
TEST(WorkspaceStore, CoefficientsFromTheMainWindowReachAnOpenWorkspace)
{
    OpenWorkspace w;
    ASSERT_TRUE(w.frame && w.month);
    ReportTemplates::install(WorkingFolder::excelDir(w.f.dir.path()));
    {
        // A local material of four units at 10.
        auto work = db::Connection::open({w.file});
        StoreTransaction t(*work);
        work->execute("UPDATE AKT_RAB SET KODV = '10', KOL = 4 WHERE KOD = 11");
        t.commit();
    }
    TfrmAktMonth *month = w.month;
    QTableView *lines = month->dbgrNakopRab;
    lines->setCurrentIndex(lines->model()->index(0, 0));
    month->actCopyKolSmeta->trigger();
    month->actCountItog->trigger();
    const int akt = month->kodAkt();
    const QString sklad = QStringLiteral("SELECT CAST(SUM(SKLAD) * 100 AS BIGINT) FROM ITOG_NAKOP WHERE KOD_AKT = %1").arg(akt);
    EXPECT_EQ(w.workValue(sklad), 0);
    month->butCountF3->trigger();
    const QString f3 = GetResultFileName(WorkingFolder::resultDir(w.f.dir.path()), month->excelInfo(), ReportF3);
    QFile before(f3);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray oldForm = before.readAll();
    before.close();

    w.f.window->pcMain->setCurrentIndex(0);
    whenModal<TfmAktKoof>([](TfmAktKoof *d) {
        d->edit("SkladMat")->setText("5");
        d->edit("zNDS")->setText("20");
        d->accept();
    });
    w.f.window->actions().actIDataAktStroyka->trigger();
    ASSERT_EQ(ReadAktKoof(*w.f.dm->ibdbSmeta(), 1).SkladMat, 5);

    month->actCountItog->trigger();
    EXPECT_GT(w.workValue(sklad), 0);
    month->butCountF3->trigger();
    QFile after(f3);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray newForm = after.readAll();
    EXPECT_NE(newForm, oldForm);
    // The same form written straight from the stored coefficients.
    const QString expectedDir = w.projectDir.file("expected");
    auto work = db::Connection::open({w.file});
    const ReportPlace place{w.f.dir.path(), expectedDir, w.f.ui};
    QFile expected(CountF3(*work, place, month->excelInfo(), akt, ReadAktKoof(*w.f.dm->ibdbSmeta(), 1), false));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(newForm, expected.readAll());
    EXPECT_TRUE(w.f.ui.texts().mid(1).isEmpty()) << w.f.ui.texts().join('\n').toStdString();
}

// OK in the workspace's "Исходные данные" writes what the user changed there, over what
// the main window stored meanwhile, never the values the workspace opened with.
TEST(WorkspaceStore, WorkspaceDialogKeepsWhatTheMainWindowStored)
{
    OpenWorkspace w;
    ASSERT_TRUE(w.frame);
    IDataType koof;
    koof.SkladMat = 5;
    SaveAktKoof(*w.f.dm->ibdbSmeta(), 1, koof);
    whenModal<TfmAktKoof>([](TfmAktKoof *d) {
        EXPECT_EQ(d->edit("SkladMat")->text(), "5");
        d->edit("zRisk")->setText("2");
        d->accept();
    });
    w.frame->actIData->trigger();
    const IDataType stored = ReadAktKoof(*w.f.dm->ibdbSmeta(), 1);
    EXPECT_EQ(stored.SkladMat, 5);
    EXPECT_EQ(stored.zRisk, 2);
}
