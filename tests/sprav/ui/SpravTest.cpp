#include "ui/SpravFixture.h"
#include "common/db/StoreTransaction.h"

#include "common/ui/DataGrid.h"
#include "kamdor/ui/MainActions.h"
#include "kamdor/ui/SpravController.h"
#include "ui/MainWindowFixture.h"

#include <QAction>
#include <QHeaderView>
#include <cmath>

namespace {

QStringList titles(const QTableView *grid)
{
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    return shown;
}

} // namespace

TEST(SpravMenu, MonthsShowThreeTitledColumnsAndYearsAWindowAtLeast300Wide)
{
    MainWindowFixture f;
    f.start();
    QStringList monthTitles, monthNames;
    QString monthCaption;
    whenModal<TfmSprav>([&](TfmSprav *w) {
        monthCaption = w->windowTitle();
        monthTitles = titles(w->dbGrid);
        monthNames = gridColumn(w->dbGrid, 2);
    });
    f.window->actions().catSpravMonth->trigger();
    EXPECT_EQ(monthCaption, "Месяц");
    EXPECT_EQ(monthTitles, (QStringList{"Код", "KODMONTH", "Месяц"}));
    EXPECT_EQ(monthNames.value(0), "Январь");
    EXPECT_EQ(monthNames.size(), 12);

    int width = 0, okLeft = 0, cancelLeft = 0, panelWidth = 0;
    bool findEnabled = true;
    QStringList yearTitles;
    whenModal<TfmSprav>([&](TfmSprav *w) {
        width = w->width();
        yearTitles = titles(w->dbGrid);
        panelWidth = w->pl3->width();
        okLeft = w->butOk->x();
        cancelLeft = w->butCancel->x();
        findEnabled = w->butSpFind->isEnabled();
        for (int c = 0; c < w->dbGrid->model()->columnCount(); ++c)
            EXPECT_GE(w->dbGrid->columnWidth(c), w->dbGrid->horizontalHeader()->sectionSizeHint(c)) << c;
    });
    f.window->actions().actSpravYear->trigger();
    EXPECT_EQ(yearTitles, (QStringList{"Код", "Год"}));
    EXPECT_GE(width, 300);
    EXPECT_LE(width, 800);
    const int half = int(std::nearbyint(panelWidth / 2.0));
    EXPECT_EQ(okLeft, half - 90);
    EXPECT_EQ(cancelLeft, half + 10);
    EXPECT_FALSE(findEnabled);

    QString opredCaption;
    whenModal<TfmSprav>([&](TfmSprav *w) { opredCaption = w->windowTitle() + "|" + gridColumn(w->dbGrid, 1).value(0); });
    f.window->actions().actSpravOpred->trigger();
    EXPECT_EQ(opredCaption, "Определители|00");
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(SpravWindow, AddingAYearShowsTheDrawnKeyAndCommitsOnOkOnly)
{
    SpravFixture f;
    DataSet *years = f.books->ibSPYear();
    years->setCaption("KOD", "Код");
    years->setCaption("NAME", "Год");
    const int before = years->recordCount();

    // "Отмена" leaves the list and the database as they were.
    QStringList shown;
    f.open(years, "Год", [&](TfmSprav *w) {
        inEditor([&](TfmSpravEdit *e) {
            for (const TMyField *fld : e->ArrField)
                shown << fld->Fl.lb->text() + "=" + fld->Fl.dbe->text() + (fld->Fl.dbe->isReadOnly() ? " (только чтение)" : "");
            e->butCancel->click();
        });
        w->butSpAppend->click();
    });
    EXPECT_EQ(shown, (QStringList{"Код=36 (только чтение)", "Год="}));
    EXPECT_EQ(years->recordCount(), before);
    EXPECT_EQ(f.committed("SELECT COUNT(*) FROM SP_YEAR"), QStringList{"35"});

    // Two rows placed as the original: labels at 20, boxes 9 pixels lower, 30 apart.
    QList<QRect> places;
    int height = 0;
    f.open(years, "Год", [&](TfmSprav *w) {
        inEditor([&](TfmSpravEdit *e) {
            height = e->height();
            for (const TMyField *fld : e->ArrField)
                places << fld->Fl.lb->geometry() << fld->Fl.dbe->geometry();
            e->ArrField[1]->Fl.dbe->setText("2041");
            e->butOk->click();
        });
        w->butSpAppend->click();
    });
    ASSERT_EQ(places.size(), 4);
    EXPECT_EQ(places[0].topLeft(), QPoint(20, 12));
    EXPECT_EQ(places[2].topLeft(), QPoint(20, 42));
    EXPECT_EQ(places[3].top(), 39);
    EXPECT_EQ(places[1].left(), places[3].left());
    EXPECT_EQ(places[3].width(), scaledWidth(f.sprav.get(), 4 * 8));
    EXPECT_EQ(height, 150);
    // The key drawn for the cancelled row is not used again.
    EXPECT_EQ(f.committed("SELECT KOD || ':' || NAME FROM SP_YEAR WHERE KOD > 35"), QStringList{"37:2041"});
    EXPECT_EQ(years->recordCount(), before + 1);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(SpravWindow, DeletingAsksAndCancelDoesNothing)
{
    SpravFixture f;
    DataSet *totals = f.books->ibSPItog();
    const auto deleteFirst = [&f, totals] {
        f.open(totals, "Итоги", [](TfmSprav *w) {
            w->dbGrid->selectRow(0);
            w->butSpDelete->click();
        });
    };
    f.ui.answer(UserInteraction::Button::Cancel);
    deleteFirst();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Удалить запись?");
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::Question);
    EXPECT_EQ(f.committed("SELECT COUNT(*) FROM SP_ITOG"), QStringList{"5"});

    f.ui.answer(UserInteraction::Button::Ok);
    deleteFirst();
    EXPECT_EQ(f.committed("SELECT MIN(KOD) FROM SP_ITOG"), QStringList{"2"});
    EXPECT_EQ(totals->recordCount(), 4);
}

TEST(SpravWindow, ARowTheServerRefusesIsToldAndTheListStaysAsItWas)
{
    SpravFixture f;
    DataSet *years = f.books->ibSPYear();

    // Another user holds the first year in a command not yet committed.
    auto other = f.otherUser();
    StoreTransaction holding(*other);
    other->execute("UPDATE SP_YEAR SET NAME = '1999' WHERE KOD = 1");
    QStringList afterEdit;
    f.open(years, "Год", [&](TfmSprav *w) {
        w->dbGrid->selectRow(0);
        inEditor([](TfmSpravEdit *e) {
            e->ArrField[1]->Fl.dbe->setText("1998");
            e->butOk->click();
        });
        w->butSpEdit->click();
        afterEdit = gridColumn(w->dbGrid, 1).mid(0, 2);
    });
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_TRUE(f.ui.messages[0].text.contains("conflict", Qt::CaseInsensitive)
                || f.ui.messages[0].text.contains("deadlock", Qt::CaseInsensitive))
        << f.ui.messages[0].text.toStdString();
    EXPECT_EQ(afterEdit, (QStringList{"2006", "2007"}));
    EXPECT_FALSE(years->isEditing());
    other->rollback();

    // A key drawn twice (the generator set back) is a duplicate; the new row goes again.
    other->execute("SET GENERATOR GEN_SP_YEAR_ID TO 0");
    other->commit();
    const int before = years->recordCount();
    f.open(years, "Год", [](TfmSprav *w) {
        inEditor([](TfmSpravEdit *e) {
            e->ArrField[1]->Fl.dbe->setText("2050");
            e->butOk->click();
        });
        w->butSpAppend->click();
    });
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[1].icon, UserInteraction::Icon::Error);
    EXPECT_EQ(years->recordCount(), before);
    EXPECT_EQ(f.committed("SELECT COUNT(*) FROM SP_YEAR WHERE NAME = '2050'"), QStringList{"0"});
}
