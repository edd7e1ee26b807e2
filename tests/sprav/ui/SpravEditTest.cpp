#include "ui/SpravFixture.h"

#include "common/ui/MyCalendar.h"

#include <QCalendarWidget>
#include <QComboBox>

namespace {

// A book of the reference database beyond the four: a date, a month chosen by its name and
// more fields than the original editor could hold.
struct WideBook
{
    std::unique_ptr<DataSet> ds;

    explicit WideBook(SpravFixture &f)
    {
        db::Connection &c = *f.dm->ibdbSprav();
        QString columns;
        for (int i = 1; i <= 22; ++i)
            columns += QStringLiteral(", F%1 VARCHAR(10)").arg(i);
        c.execute("CREATE TABLE SP_TEST (KOD INTEGER NOT NULL PRIMARY KEY, DATA DATE, KOD_MONTH INTEGER" + columns + ")");
        c.execute("CREATE GENERATOR GEN_SP_TEST_ID");
        c.commit();
        ds = std::make_unique<DataSet>(&c, "SP_TEST", "GEN_SP_TEST_ID");
        ds->setSelect("SELECT * FROM SP_TEST ORDER BY KOD");
        ds->setLookup("KOD_MONTH", {f.books->ibSPMonth(), "KOD", "NAME"});
        ds->open();
    }
};

// Adds a row of the book, acting on the editor.
void addRow(SpravFixture &f, DataSet *ds, std::function<void(TfmSpravEdit *)> act)
{
    f.open(ds, "Тест", [act](TfmSprav *w) {
        inEditor(act);
        w->butSpAppend->click();
    });
}

} // namespace

TEST(SpravEdit, ADateGetsItsButtonAndTheCalendarWritesDayMonthYear)
{
    SpravFixture f;
    WideBook book(f);
    QString written, cancelled;
    bool onlyTheDateHasAButton = false;
    addRow(f, book.ds.get(), [&](TfmSpravEdit *e) {
        const FieldRec &date = e->ArrField[1]->Fl;
        onlyTheDateHasAButton = date.but && !e->ArrField[0]->Fl.but && !e->ArrField[3]->Fl.but;
        ASSERT_TRUE(date.but);
        EXPECT_EQ(date.but->text(), "...");
        EXPECT_EQ(date.but->x(), date.dbe->x() + date.dbe->width());
        whenModal<TfmCalendar>([](TfmCalendar *c) {
            c->MonthCalendar->setSelectedDate(QDate(2026, 3, 5));
            c->findChild<QPushButton *>("butOk")->click();
        });
        date.but->click();
        written = date.dbe->text();
        // "Отмена" in the calendar keeps the date.
        whenModal<TfmCalendar>([](TfmCalendar *c) {
            c->MonthCalendar->setSelectedDate(QDate(2027, 1, 1));
            c->findChild<QPushButton *>("butCancel")->click();
        });
        date.but->click();
        cancelled = date.dbe->text();
        e->ArrField[2]->Fl.dblcb->setCurrentText("Март");
        e->butOk->click();
    });
    EXPECT_TRUE(onlyTheDateHasAButton);
    EXPECT_EQ(written, "05.03.2026");
    EXPECT_EQ(cancelled, "05.03.2026");
    EXPECT_EQ(f.committed("SELECT DATA || ' ' || KOD_MONTH FROM SP_TEST"), QStringList{"2026-03-05 3"});
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(SpravEdit, AWrongDateIsToldAndTheEditorStaysOpen)
{
    SpravFixture f;
    WideBook book(f);
    bool stillOpen = false;
    addRow(f, book.ds.get(), [&](TfmSpravEdit *e) {
        e->ArrField[1]->Fl.dbe->setText("31.02.2026");
        e->butOk->click();
        stillOpen = e->isVisible();
        e->butCancel->click();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "\"31.02.2026\" не является датой");
    EXPECT_EQ(f.committed("SELECT COUNT(*) FROM SP_TEST"), QStringList{"0"});
}

TEST(SpravEdit, EveryFieldGetsItsRowBeyondTwentyOne)
{
    SpravFixture f;
    WideBook book(f);
    int rows = 0;
    addRow(f, book.ds.get(), [&](TfmSpravEdit *e) {
        rows = int(e->ArrField.size());
        EXPECT_EQ(e->ArrField.back()->Fl.dbe->y(), 24 * 30 + 9);
        e->ArrField.back()->Fl.dbe->setText("последнее");
        e->butOk->click();
    });
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(f.committed("SELECT F22 FROM SP_TEST"), QStringList{"последнее"});
}
