/*
 * Checks how the norm base folder and its passwords are read from the CONFIG section of an ini
 * file, and how connecting without the folder warns and still lets the program go on. The first
 * test walks three cases of the folder setting. The second connects once with no folder, then
 * writes the small base there and connects again with the same interaction object, so the message
 * count shows that no second warning is given.
 */
#include "common/IniFile.h"
#include "NormBaseFixture.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "common/normbase/NormBaseConnection.h"
#include "common/normbase/NormBaseSettings.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(NormBaseSettings, FolderFromTheSettingsOrBesideTheWorkingFolder)
{
    TempFolder folder;
    const QString work = folder.file(QStringLiteral("work"));
    IniFile ini(folder.file(QStringLiteral("kamdor.ini")));
    // With no NORM_BASE_DIR the folder is BaseNorm beside the working folder: work is folder/work,
    // so the result is folder/BaseNorm.
    EXPECT_EQ(NormBaseSettings::read(ini, work).dir, folder.file(QStringLiteral("BaseNorm")));

    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("NORM_BASE_DIR"), QStringLiteral("Norms/2010"));
    // A relative setting is joined to the working folder, giving work + "/Norms/2010".
    EXPECT_EQ(NormBaseSettings::read(ini, work).dir, work + QStringLiteral("/Norms/2010"));

    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("NORM_BASE_DIR"), QStringLiteral("/srv/norms"));
    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("NORM_PASSWORD_2"), QStringLiteral("secret22"));
    const NormBaseSettings settings = NormBaseSettings::read(ini, work);
    EXPECT_EQ(settings.dir, u"/srv/norms");
    // Only NORM_PASSWORD_2 is set, so the second of the four passwords is filled and the other
    // three stay empty strings.
    EXPECT_EQ(settings.passwords, (QStringList{"", "secret22", "", ""}));
}

TEST(NormBaseSettings, StartWithoutTheBaseWarnsOnceAndGoesOn)
{
    TempFolder folder;
    const QString work = folder.file(QStringLiteral("work"));
    IniFile ini(folder.file(QStringLiteral("kamdor.ini")));
    TfmDMBaseNorm base;
    ScriptedInteraction ui;
    // The folder does not exist yet, so connecting returns false after a single warning.
    EXPECT_FALSE(connectNormBase(base, ini, work, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, UserInteraction::Icon::Warning);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Не найдена папка нормативной базы: %1\nНормативная база не подключена: "
                                                  "команды, которым она нужна, недоступны.")
                                       .arg(folder.file(QStringLiteral("BaseNorm"))));
    EXPECT_FALSE(base.isConnected());

    NormBaseWriter::write(folder.file(QStringLiteral("BaseNorm")), smallNormBase());
    EXPECT_TRUE(connectNormBase(base, ini, work, ui, TfmDMBaseNorm::Units::Open));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(base.unitName(QStringLiteral("005")), u"чел.-ч");
}
