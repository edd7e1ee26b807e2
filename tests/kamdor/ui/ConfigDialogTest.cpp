/*
 * Checks the settings dialog TfmConfig that the main window opens from actConfig, and the ini
 * reading and writing behind its cbShowRazdel box. runSettings queues a handler for the modal
 * dialog before triggering the action, so the handler can read the box, change it and press a
 * button while the dialog is open. The tests compare GlobalVar().FlagShowRazdel, the bytes of the
 * file at WorkingFolder::iniPath and the states read from the file at WorkingFolder::setCountIni.
 * The last test calls RestoreControlStates on a bare widget tree, without the main window.
 */
#include "FileBytes.h"
#include "ui/MainWindowFixture.h"
#include "ui/WhenModal.h"

#include "kamdor/ui/Config.h"
#include "kamdor/ui/MainActions.h"
#include "common/ui/RadioGroup.h"
#include "common/ui/SaveIniFun.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Returns the file decoded as UTF-8, or an empty string when it cannot be opened, so a missing
// file simply fails the contains checks.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Opens "Настройки", ticks (or clears) the box if it is visible, and presses a button.
void runSettings(MainWindowFixture &f, std::optional<bool> tick, const char *button, bool *wasTicked = nullptr,
                 bool *wasVisible = nullptr)
{
    // The handler copies the pointers, which point at the caller's locals. The caller reads those
    // locals after trigger returns.
    whenModal<TfmConfig>([=](TfmConfig *d) {
        if (wasTicked)
            *wasTicked = d->cbShowRazdel->isChecked();
        if (wasVisible)
            *wasVisible = d->cbShowRazdel->isVisible();
        // With std::nullopt the box is left as the dialog set it, so the press stores whatever the
        // dialog itself showed.
        if (tick)
            d->cbShowRazdel->setChecked(*tick);
        d->findChild<QPushButton *>(button)->click();
    });
    f.window->actions().actConfig->trigger();
}

} // namespace

TEST(Settings, WithoutFilesTheSettingIsOffAndOkWritesItAsOne)
{
    MainWindowFixture f;
    // Removes any ini the fixture made, so the start reads no setting and the flag is off.
    QFile::remove(WorkingFolder::iniPath(f.dir.path()));
    f.start();
    EXPECT_FALSE(f.window->GlobalVar().FlagShowRazdel);
    TfmConfig *config = f.window->fmConfig();
    EXPECT_EQ(config->windowTitle(), "Настройки");
    // Tab 0 is hidden, and the calculation tab titled Расчет sits at index 1.
    EXPECT_FALSE(config->pcConfig->isTabVisible(0));
    EXPECT_EQ(config->pcConfig->tabText(1), "Расчет");

    bool visible = false;
    // Cancel after ticking must leave the flag off. The box is visible here because no
    // control-state file hides it.
    runSettings(f, true, "butCancel", nullptr, &visible);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(f.window->GlobalVar().FlagShowRazdel);

    runSettings(f, true, "butOk");
    EXPECT_TRUE(f.window->GlobalVar().FlagShowRazdel);
    // OK writes the value as 1 under a CONFIG section header. The check needs the header and the
    // key on adjacent lines joined by a bare newline.
    EXPECT_TRUE(readFile(WorkingFolder::iniPath(f.dir.path())).contains("[CONFIG]\nSHOW_RAZDEL_AKT=1"));
    EXPECT_TRUE(ReadShowRazdel(f.dir.path()));

    bool ticked = false;
    // The box is read before it is cleared, so a true value proves the dialog opened with the
    // stored 1.
    runSettings(f, false, "butOk", &ticked);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(readFile(WorkingFolder::iniPath(f.dir.path())).contains("SHOW_RAZDEL_AKT=0"));
}

TEST(Settings, AHandWrittenFileIsReadRegardlessOfCaseAndOkChangesOnlyItsOwnKey)
{
    MainWindowFixture f;
    const QString path = WorkingFolder::iniPath(f.dir.path());
    // An older file in Windows-1251 with CRLF lines, lower-case names and comments;
    // 2 is true, as such files were always read.
    const QStringDecoder cp1251("windows-1251");
    // The test stops early where the platform has no windows-1251 codec.
    ASSERT_TRUE(cp1251.isValid());
    QStringEncoder toCp1251("windows-1251");
    const QByteArray handWritten = toCp1251(QStringLiteral("; Настройки отдела ПТО\r\n[config]\r\n"
                                                           "show_razdel_akt=2\r\n; сервер: пусто\r\ndb_server=\r\n"
                                                           "[Прочее]\r\nимя=Ташкент\r\n"));
    writeBytes(path, handWritten);
    f.start();
    EXPECT_TRUE(f.window->GlobalVar().FlagShowRazdel);

    runSettings(f, false, "butOk");
    EXPECT_FALSE(f.window->GlobalVar().FlagShowRazdel);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected = handWritten;
    // The file must come back byte for byte except for this one value. That covers the encoding,
    // the CRLF endings, the lower-case names, the comments, the empty db_server line and the other
    // section.
    expected.replace("show_razdel_akt=2", "show_razdel_akt=0");
    EXPECT_EQ(file.readAll(), expected);
}

TEST(Settings, AControlStateFileHidesTheBoxAndTheStoredSettingWins)
{
    MainWindowFixture f;
    WriteShowRazdel(f.dir.path(), true);
    // The control-state file hides the box and stores it unticked, while the ini holds true. The
    // dialog still opens ticked, so the ini value is what the box shows.
    writeBytes(WorkingFolder::setCountIni(f.dir.path()), "[fmConfig]\ncbShowRazdel.Visible=0\ncbShowRazdel.Checked=0\n");
    f.start();
    EXPECT_TRUE(f.window->fmConfig()->cbShowRazdel->isHidden());

    bool ticked = false, visible = true;
    // With no tick given, OK writes back the ticked state, and both the flag and the ini stay
    // true.
    runSettings(f, std::nullopt, "butOk", &ticked, &visible);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(f.window->GlobalVar().FlagShowRazdel);
    EXPECT_TRUE(ReadShowRazdel(f.dir.path()));
}

TEST(Settings, RestoreControlStatesSetsBoxesAndRadioGroupsByName)
{
    TempFolder dir;
    const QString file = dir.file("SET_COUNT.INI");
    // Only the fmTest section matches the form's object name. cbThree's Checked line sits under
    // fmOther and must not apply.
    writeBytes(file, "[fmTest]\ncbOne.Checked=1\ncbTwo.Visible=0\nrgKind.ItemIndex=2\n[fmOther]\ncbThree.Checked=1\n");
    QWidget form;
    form.setObjectName("fmTest");
    auto *one = new QCheckBox(&form);
    one->setObjectName("cbOne");
    auto *two = new QCheckBox(&form);
    two->setObjectName("cbTwo");
    two->setChecked(true);
    auto *three = new QCheckBox(&form);
    three->setObjectName("cbThree");
    auto *kind = new RadioGroup("Вид", &form);
    kind->setObjectName("rgKind");
    kind->setItems({"А", "Б", "В"});
    auto *hidden = new RadioGroup("Скрытая", &form);
    hidden->setObjectName("rgHidden");
    hidden->setItems({"А", "Б"});
    // rgHidden has no line in the file and is preset to 1, yet it reads 0 after the restore.
    // Likewise cbTwo, which has only a Visible line, ends up unticked. Controls the file does not
    // set are reset.
    hidden->setItemIndex(1);

    RestoreControlStates(file, &form);
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(one->isHidden());
    EXPECT_TRUE(two->isHidden());
    EXPECT_FALSE(two->isChecked());
    EXPECT_FALSE(three->isChecked());
    EXPECT_EQ(kind->itemIndex(), 2);
    EXPECT_EQ(hidden->itemIndex(), 0);

    // An absent file resets the whole form: cbTwo is shown again, cbOne is unticked and rgKind is
    // back at 0.
    RestoreControlStates(dir.file("absent.ini"), &form);
    EXPECT_FALSE(two->isHidden());
    EXPECT_FALSE(one->isChecked());
    EXPECT_EQ(kind->itemIndex(), 0);
}
