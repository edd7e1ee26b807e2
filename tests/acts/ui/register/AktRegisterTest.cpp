/*
 * Checks the register actions of the main window: opening and closing act workspaces as tabs,
 * adding a ready-made acts file through its dialog, and deleting a register row. Register fills
 * AKT_STROYKA with the requested number of rows, each with BASE_FILE set to a path, then starts
 * the window. tabs() lists pcMain's captions in order. Answers and file choices are queued on the
 * scripted ui before each action is triggered, and whenModal sets what a modal dialog does when it
 * appears.
 */
#include "ui/MainWindowFixture.h"
#include "ui/WhenModal.h"

#include "acts/ui/register/AktFile.h"
#include "acts/ui/workspace/AktWorkTabs.h"
#include "kamdor/ui/MainActions.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct Register
{
    MainWindowFixture f;

    // Row i gets NUM "i", NAME "Стройка i" and KOD_STROYKA i. With the default of one row this
    // gives "1", "Стройка 1", 1.
    explicit Register(int rows = 1)
    {
        f.fill([rows](ConstructionRows &, db::Connection &c) {
            for (int i = 1; i <= rows; ++i)
                c.execute("INSERT INTO AKT_STROYKA (KOD, NUM, NAME, KOD_STROYKA, BASE_FILE) "
                          "VALUES (GEN_ID(GEN_AKT_STROYKA_ID, 1), ?, ?, ?, ?)",
                          {QString::number(i), QStringLiteral("Стройка %1").arg(i), int32_t(i), QString("/nowhere")});
        });
        f.start();
    }
    const MainActions &a() const { return f.window->actions(); }
    QStringList tabs() const
    {
        QStringList captions;
        for (int i = 0; i < f.window->pcMain->count(); ++i)
            captions << f.window->pcMain->tabText(i);
        return captions;
    }
};

} // namespace

TEST(AktRegister, OpensAtMostThreeWorkspacesAndNumbersThemFromOneAgainAfterClosing)
{
    Register r;
    // The action is triggered four times but only three workspace tabs appear. The fourth opening
    // leaves the tabs unchanged, and the current tab stays the last one opened, index 4.
    for (int i = 0; i < 4; ++i)
        r.a().actOpenAktWork->trigger();
    // The two fixed tabs come first. Each workspace caption is its number, "Акт" and the project
    // name.
    EXPECT_EQ(r.tabs(), QStringList({"Смета", "Акт", "1 Акт Стройка 1", "2 Акт Стройка 1", "3 Акт Стройка 1"}));
    EXPECT_EQ(r.f.window->aktWorkTabs().ActiveAktWorkCount(), 3);
    EXPECT_EQ(r.f.window->pcMain->currentIndex(), 4);

    // A single confirmed close removes all three workspace tabs, as the next check shows.
    r.f.ui.answer(UserInteraction::Button::Yes);
    r.a().actCloseAktWork->trigger();
    EXPECT_EQ(r.tabs(), QStringList({"Смета", "Акт"}));
    // After closing, numbering starts again at 1.
    r.a().actOpenAktWork->trigger();
    EXPECT_EQ(r.tabs().last(), "1 Акт Стройка 1");
}

TEST(AktRegister, AddsAReadyMadeFileThroughItsDialogAndDeletesOnlyOnYes)
{
    Register r;
    // Declined, then no file chosen: nothing.
    r.f.ui.answer(UserInteraction::Button::No);
    r.a().actAddAktStroyka->trigger();
    r.f.ui.answer(UserInteraction::Button::Yes);
    r.f.ui.chooseFile("");
    r.a().actAddAktStroyka->trigger();
    EXPECT_EQ(r.f.registers().ibAktStroyka()->recordCount(), 1);

    // Cancelled in the dialog: nothing.
    r.f.ui.answer(UserInteraction::Button::Yes);
    r.f.ui.chooseFile("/data/old/WORK.FDB");
    // The Cancel button closes the dialog, and still only one row exists.
    whenModal<TfmAktFile>([](TfmAktFile *d) { d->findChild<QPushButton *>("butCancel")->click(); });
    r.a().actAddAktStroyka->trigger();
    EXPECT_EQ(r.f.registers().ibAktStroyka()->recordCount(), 1);

    r.f.ui.answer(UserInteraction::Button::Yes);
    r.f.ui.chooseFile("/data/old/WORK.FDB");
    QStringList shown;
    // Reads the dialog's defaults, renames the project and accepts.
    whenModal<TfmAktFile>([&shown](TfmAktFile *d) {
        for (const char *name : {"edNum", "edName", "edPath"})
            shown << d->findChild<QLineEdit *>(name)->text();
        EXPECT_TRUE(d->edKod->isReadOnly());
        d->edName->setText("Старая школа");
        d->findChild<QPushButton *>("butOk")->click();
    });
    r.a().actAddAktStroyka->trigger();
    // A new file starts with "БЕЗ НОМЕРА" and "БЕЗ НАЗВАНИЯ" and with the chosen path. The code
    // field is read-only.
    EXPECT_EQ(shown, QStringList({"БЕЗ НОМЕРА", "БЕЗ НАЗВАНИЯ", "/data/old/WORK.FDB"}));
    ASSERT_EQ(r.f.registers().ibAktStroyka()->recordCount(), 2);
    EXPECT_EQ(r.f.registers().ibAktStroyka()->text("NAME"), "Старая школа");
    // A row added from a file has KOD_STROYKA 0 and is the current register row, since
    // text("NAME") reads it.
    EXPECT_EQ(r.f.registers().ibAktStroyka()->integer("KOD_STROYKA"), 0);
    // The first recorded question, from the declined attempt made before any file was chosen,
    // already names WORK.FDB.
    EXPECT_EQ(r.f.ui.texts().first(), "Добавить готовый файл Актов WORK.FDB?");

    r.f.ui.answer(UserInteraction::Button::No);
    // Delete works on the current row, the added one. It is removed only after Yes, and "Стройка
    // 1" is what remains in the table.
    r.a().actDeleteAktStroyka->trigger();
    EXPECT_EQ(r.f.registers().ibAktStroyka()->recordCount(), 2);
    r.f.ui.answer(UserInteraction::Button::Yes);
    r.a().actDeleteAktStroyka->trigger();
    EXPECT_EQ(r.f.registers().ibAktStroyka()->recordCount(), 1);
    EXPECT_EQ(r.f.ui.texts().last(), "Удалить из Актов Стройку?");
    auto c = r.f.connect();
    db::Cursor left = c->query("SELECT NAME FROM AKT_STROYKA");
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.toString(0), "Стройка 1");
}
