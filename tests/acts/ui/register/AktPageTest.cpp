/*
 * Checks the act-register page of the main window: which grid columns are shown, their titles,
 * widths and fonts, editing cells in place, inserting and deleting rows behind a confirmation, and
 * how a value the database rejects is handled. Each test builds an AktGrid. It fills AKT_STROYKA
 * with two rows before the window starts, then finds the page and its grid by object name. Cells
 * are addressed by field name through the register's field index. What reached the database is
 * read back through the fixture's connect().
 */
#include "ui/MainWindowFixture.h"

#include "acts/ui/register/AktPage.h"
#include "common/ui/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two stored rows (NUM "7" and "8", KOD_STROYKA 3 and 4) shown on the page, plus lookups into its
// grid and the database.
struct AktGrid
{
    MainWindowFixture f;
    QTableView *grid = nullptr;
    AktPage *page = nullptr;

    AktGrid()
    {
        // The rows take KOD from the generator, so in the new database "7" gets KOD 1; the edit
        // test queries WHERE KOD = 1 and depends on this.
        f.fill([](ConstructionRows &, db::Connection &c) {
            const QString insert = "INSERT INTO AKT_STROYKA (KOD, NUM, NAME, KOD_STROYKA) "
                                   "VALUES (GEN_ID(GEN_AKT_STROYKA_ID, 1), ?, ?, ?)";
            c.execute(insert, {QString("7"), QString("Школа"), int32_t(3)});
            c.execute(insert, {QString("8"), QString("Больница"), int32_t(4)});
        });
        // fill has to run before start so that the grid opens on these rows.
        f.start();
        // findChild gives null if no child has the name; the tests dereference both pointers
        // without checking.
        page = f.window->findChild<AktPage *>("tsAkt");
        grid = f.window->findChild<QTableView *>("dbgAktStroyka");
    }
    QModelIndex at(int row, const char *field) const
    {
        // The column comes from the register's field index, so a cell is found by field name
        // whatever order the columns are displayed in.
        return grid->model()->index(row, f.registers().ibAktStroyka()->fieldIndex(field));
    }
    QString committed(const QString &sql) const
    {
        // Joins the first column of every result row with commas. For example, KOD_STROYKA rows 3,
        // 4 and 12 give "3,4,12". No rows gives an empty string.
        auto c = f.connect();
        db::Cursor r = c->query(sql);
        QStringList rows;
        while (r.next())
            rows << r.toString(0);
        return rows.join(u',');
    }
};

} // namespace

TEST(AktPage, ShowsTheRegisterColumnsInOrderWithTheirTitles)
{
    AktGrid g;
    QHeaderView *header = g.grid->horizontalHeader();
    QStringList shown;
    // Walks the visual positions and maps each one to its logical section, so the list follows
    // what the user sees and leaves out hidden sections.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown << g.grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, (QStringList{"КОД", "КОД DRX", "НОМЕР", "НАИМЕНОВАНИЕ СТРОЙКИ"}));
    EXPECT_GE(header->sectionSize(g.f.registers().ibAktStroyka()->fieldIndex("NAME")), scaledWidth(header, 300));
    EXPECT_TRUE(g.grid->model()->data(g.at(0, "KOD"), Qt::FontRole).value<QFont>().bold());
    // NAME is read-only in the grid, while NUM, checked next, can be edited.
    EXPECT_FALSE(g.grid->model()->flags(g.at(0, "NAME")) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.grid->model()->flags(g.at(0, "NUM")) & Qt::ItemIsEditable);
    EXPECT_EQ(g.grid->model()->data(g.at(1, "NAME")).toString(), "Больница");
}

TEST(AktPage, EditsInsertsAndDeletesRowsInPlace)
{
    AktGrid g;
    // setData writes straight through: the separate query already sees "7а".
    ASSERT_TRUE(g.grid->model()->setData(g.at(0, "NUM"), "7а"));
    EXPECT_EQ(g.committed("SELECT NUM FROM AKT_STROYKA WHERE KOD = 1"), "7а");

    // A row begun and left untouched is dropped; one given a value is saved.
    g.page->actAktStroykaInsert->trigger();
    // The insert action adds a blank row (2 → 3). Moving the current cell back to row 0 drops that
    // row again (3 → 2).
    EXPECT_EQ(g.grid->model()->rowCount(), 3);
    g.grid->setCurrentIndex(g.at(0, "NUM"));
    EXPECT_EQ(g.grid->model()->rowCount(), 2);
    g.page->actAktStroykaInsert->trigger();
    // The second insert becomes row 2 and the current row. Setting only KOD_STROYKA to 12 is
    // enough to save it.
    ASSERT_EQ(g.grid->currentIndex().row(), 2);
    ASSERT_TRUE(g.grid->model()->setData(g.at(2, "KOD_STROYKA"), "12"));
    EXPECT_EQ(g.committed("SELECT KOD_STROYKA FROM AKT_STROYKA ORDER BY KOD"), "3,4,12");

    g.grid->setCurrentIndex(g.at(1, "NUM"));
    // The answer is queued before the action. With No the delete is declined and all three rows
    // stay.
    g.f.ui.answer(UserInteraction::Button::No);
    g.page->actAktStroykaDelete->trigger();
    EXPECT_EQ(g.committed("SELECT COUNT(*) FROM AKT_STROYKA"), "3");
    g.f.ui.answer(UserInteraction::Button::Yes);
    g.page->actAktStroykaDelete->trigger();
    // Both delete attempts asked the same question, even the declined one.
    EXPECT_EQ(g.f.ui.texts(), (QStringList{"Удалить запись?", "Удалить запись?"}));
    // Row 1 (KOD 2) is gone. After the delete, register row 1 is the inserted row, so the expected
    // list is "1," followed by its generated KOD.
    EXPECT_EQ(g.committed("SELECT KOD FROM AKT_STROYKA ORDER BY KOD"),
              QStringLiteral("1,%1").arg(g.f.registers().ibAktStroyka()->value(1, "KOD").toInt()));
    EXPECT_EQ(g.grid->model()->rowCount(), 2);
}

TEST(AktPage, AValueTheDatabaseRefusesIsToldAndNotKept)
{
    AktGrid g;
    // The text is longer than the NUM column accepts. setData fails, one error message is shown
    // and the cell keeps "7".
    EXPECT_FALSE(g.grid->model()->setData(g.at(0, "NUM"), "слишком длинный номер"));
    ASSERT_EQ(g.f.ui.messages.size(), 1u);
    EXPECT_EQ(g.f.ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_EQ(g.grid->model()->data(g.at(0, "NUM")).toString(), "7");
}
