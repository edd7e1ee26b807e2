/*
 * Tests the act percentage dialog: which texts its OK button accepts, and how the range fields
 * follow the radio choice. pressOk fills the three fields and queues a click on OK that runs once
 * exec has started the dialog's loop. The queued step records whether the dialog closed accepted,
 * and rejects it if it is still open so that exec returns.
 */
#include "calc/ui/SetProcAkt.h"

#include "ScriptedInteraction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fills the dialog, presses OK and tells whether it closed with OK.
bool pressOk(TfmSetProcAkt &dialog, const QString &begin, const QString &end, const QString &proc)
{
    dialog.edPosBegin->setText(begin);
    dialog.edPosEnd->setText(end);
    dialog.edProc->setText(proc);
    bool accepted = false;
    // A zero-delay timer fires inside exec's event loop; a click made before exec would come
    // before the modal loop had started.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QPushButton *>("butOk")->click();
        accepted = dialog.result() == QDialog::Accepted && !dialog.isVisible();
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.exec();
    return accepted;
}

} // namespace

TEST(SetProcAkt, AcceptsDigitsAndCommasAndRejectsOtherTexts)
{
    struct Case
    {
        const char *begin, *end, *proc;
        bool accepted;
    };
    // The range fields take digits only, and the percentage takes digits and commas. A dot, a
    // sign, a leading space or an empty field each fails with one error message.
    const Case cases[] = {
        {"0", "0", "50", true},     {"3", "12", "12,5", true},  {"1", "2", "150", true},
        {"1", "2", "1,2,3", true},  {"0", "0", "12.5", false},  {"0", "0", "", false},
        {"0", "0", "-5", false},    {"", "0", "5", false},      {"1", "x", "5", false},
        {"1,5", "2", "5", false},   {"0", "0", " 5", false},
    };
    ScriptedInteraction ui;
    TfmSetProcAkt dialog(ui);
    for (const Case &c : cases) {
        // The one dialog is reused across cases, so the previous case's messages are cleared
        // first.
        ui.messages.clear();
        const bool accepted = pressOk(dialog, QString::fromUtf8(c.begin), QString::fromUtf8(c.end), QString::fromUtf8(c.proc));
        EXPECT_EQ(accepted, c.accepted) << c.begin << " " << c.end << " " << c.proc;
        EXPECT_EQ(ui.texts(), c.accepted ? QStringList() : QStringList{"Ошибка данных."}) << c.proc;
    }
}

TEST(SetProcAkt, RangeIsEnabledOnlyForTheCustomChoiceAndTextsAreKept)
{
    ScriptedInteraction ui;
    TfmSetProcAkt dialog(ui);
    EXPECT_TRUE(dialog.rbAll->isChecked());
    EXPECT_EQ(dialog.edProc->text(), "0");
    EXPECT_FALSE(dialog.edPosBegin->isEnabled());
    dialog.rbCustom->setChecked(true);
    EXPECT_TRUE(dialog.edPosBegin->isEnabled());
    EXPECT_TRUE(dialog.edPosEnd->isEnabled());
    ASSERT_TRUE(pressOk(dialog, "2", "7", "30"));
    // The one instance opens again with its last texts and choice.
    EXPECT_TRUE(dialog.rbCustom->isChecked());
    EXPECT_EQ(dialog.edPosEnd->text(), "7");
    dialog.rbAll->setChecked(true);
    EXPECT_FALSE(dialog.edPosEnd->isEnabled());
}
