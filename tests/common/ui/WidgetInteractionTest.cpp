/*
 * Tests WidgetInteraction's message boxes and progress window, and StatusInteraction, which sends
 * status texts to a callback. press arms whenModal to answer the next QMessageBox by a button's
 * text and can record the buttons and the title shown. The progress window is found as a child of
 * the owner named fmProgress after progressBegin. Its bar is clamped to its maximum and reset by
 * the next begin. It is hidden while a message box is up during a loop and shown again afterwards.
 */
#include "common/ui/ProgressWin.h"
#include "ui/WhenModal.h"
#include "common/ui/StatusInteraction.h"
#include "common/ui/WidgetInteraction.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Button = UserInteraction::Button;
using Icon = UserInteraction::Icon;

// Answers the next message box by the text of a button, noting what it showed.
void press(const QString &buttonText, QStringList *shown = nullptr, QString *title = nullptr)
{
    // The pointers are captured by value, so the caller's lists must still exist when the box
    // appears.
    whenModal<QMessageBox>([=](QMessageBox *box) {
        if (shown)
            for (QAbstractButton *b : box->buttons())
                *shown << b->text();
        if (title)
            *title = box->windowTitle() + "|" + box->text();
        // Every button with that text is clicked; if none matches, nothing is clicked.
        for (QAbstractButton *b : box->buttons())
            if (b->text() == buttonText)
                b->click();
    });
}

} // namespace

TEST(WidgetInteraction, AsksWithRussianButtonsAndReturnsTheOnePressed)
{
    WidgetInteraction ui;
    QStringList shown;
    QString title;
    press("Нет", &shown, &title);
    EXPECT_EQ(ui.ask("Удалить Смету?", Icon::Question, {Button::Yes, Button::No}), Button::No);
    EXPECT_EQ(shown, (QStringList{"Да", "Нет"}));
    // A question's window is titled "Подтверждение", joined here to the text by "|".
    EXPECT_EQ(title, "Подтверждение|Удалить Смету?");

    press("Да");
    EXPECT_TRUE(ui.confirm("Закрыть все акты?"));

    shown.clear();
    press("Отмена", &shown);
    EXPECT_EQ(ui.ask("Продолжить?", Icon::Warning, {Button::Ok, Button::Cancel}), Button::Cancel);
    // Ok is labelled "ОК", with no Latin letters.
    EXPECT_EQ(shown, (QStringList{"ОК", "Отмена"}));

    // Closed without a button, a question counts as No.
    whenModal<QMessageBox>([](QMessageBox *box) { box->reject(); });
    EXPECT_EQ(ui.ask("Удалить?", Icon::Question, {Button::Yes, Button::No}), Button::No);

    press("ОК", nullptr, &title);
    ui.error("Ошибка соединения с базой данных");
    // An error box has the title "Ошибка" and is closed with its "ОК" button.
    EXPECT_EQ(title, "Ошибка|Ошибка соединения с базой данных");
}

TEST(WidgetInteraction, StatusTextsGoToTheStatusLineAndProgressToTheProgressWindow)
{
    QWidget owner;
    WidgetInteraction widgets(&owner);
    QStringList statuses;
    // Status texts go only to the callback, not to the wrapped widgets.
    StatusInteraction ui(widgets, [&statuses](const QString &t) { statuses << t; });
    ui.status("Загрузка");
    EXPECT_EQ(statuses, QStringList{"Загрузка"});

    ui.progressBegin(3);
    auto *progress = owner.findChild<TfmProgress *>("fmProgress");
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    // The progress window has a fixed size of 294 by 40.
    EXPECT_EQ(progress->size(), QSize(294, 40));
    for (int i = 0; i < 5; ++i)
        ui.progressStep();
    // Five steps against a maximum of 3 leave the bar at 3, not past it.
    EXPECT_EQ(progress->pBar->value(), 3);
    EXPECT_EQ(progress->pBar->maximum(), 3);
    ui.progressEnd();
    EXPECT_FALSE(progress->isVisible());
    ui.progressBegin(10);
    // A new begin sets the new maximum and starts the bar again from 0.
    EXPECT_EQ(progress->pBar->value(), 0);
}

TEST(WidgetInteraction, AMessageInTheMiddleOfALoopIsNotUnderTheProgressWindow)
{
    QWidget owner;
    WidgetInteraction ui(&owner);
    ui.progressBegin(3);
    ui.progressStep();
    auto *progress = owner.findChild<TfmProgress *>("fmProgress");
    ASSERT_TRUE(progress);
    bool shownOverTheMessage = true;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        // This is checked while the box is modal, so it records whether the progress window was
        // visible at that moment.
        shownOverTheMessage = progress->isVisible();
        box->accept();
    });
    ui.error("Ошибка в позиции Е01-01-001-01");
    EXPECT_FALSE(shownOverTheMessage);
    // The loop goes on with its bar where it was.
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->pBar->value(), 1);
    ui.progressEnd();
    EXPECT_FALSE(progress->isVisible());
}
