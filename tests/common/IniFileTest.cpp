/*
 * Checks IniFile against files written byte for byte. On reading, sections and keys match
 * regardless of case, quotes are stripped from values, and booleans are parsed. On writing, only
 * the changed line is touched, keys missing from a section are added at the end of that section,
 * and a missing section is appended at the end of the file. Spacing, key case and CRLF line
 * endings are kept.
 */
#include "FileBytes.h"
#include "TempFolder.h"
#include "common/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(IniFile, ReadsSectionsAndKeysRegardlessOfCaseAndWholeNumbersAsBooleans)
{
    TempFolder dir;
    const QString path = dir.file("kamdor.ini");
    writeBytes(path, "; comment = not a key\n[Config]\nShow_Razdel_Akt = 2\nDB_USER=\"boss\"\nempty=\nflag=-1\n"
                     "off=0\nword=true\nbad=yes\n[other]\nshow_razdel_akt=0\n");
    const IniFile ini(path);
    // Any nonzero whole number reads as true, so 2 and -1 are true and 0 is false.
    EXPECT_TRUE(ini.readBool("CONFIG", "SHOW_RAZDEL_AKT", false));
    EXPECT_EQ(ini.readString("config", "db_user"), "boss");
    // A key with an empty value returns the empty string; only a missing key returns the default.
    EXPECT_EQ(ini.readString("CONFIG", "EMPTY", "x"), "");
    EXPECT_EQ(ini.readString("CONFIG", "MISSING", "x"), "x");
    EXPECT_FALSE(ini.contains("CONFIG", "; comment"));
    EXPECT_TRUE(ini.readBool("CONFIG", "FLAG", false));
    EXPECT_FALSE(ini.readBool("CONFIG", "OFF", true));
    EXPECT_TRUE(ini.readBool("CONFIG", "WORD", false));
    // A value that is neither a number nor "true" falls back to the default. The two calls with
    // opposite defaults show that.
    EXPECT_TRUE(ini.readBool("CONFIG", "BAD", true));
    EXPECT_FALSE(ini.readBool("CONFIG", "BAD", false));
    // The same key in another section is a separate entry.
    EXPECT_FALSE(ini.readBool("OTHER", "SHOW_RAZDEL_AKT", true));
}

TEST(IniFile, WritingChangesOnlyItsOwnLineAndAddsMissingKeysToTheirSection)
{
    TempFolder dir;
    const QString path = dir.file("kamdor.ini");
    const QByteArray original = "; Настройки\r\n[config]\r\nshow_razdel_akt = 1\r\nnorm_base_dir=База\r\n\r\n[other]\r\nk=v\r\n";
    writeBytes(path, original);
    {
        IniFile ini(path);
        // Rewriting a value that is already there leaves the file's bytes unchanged.
        ini.writeBool("CONFIG", "SHOW_RAZDEL_AKT", true); // the same value: the file is not touched
    }
    EXPECT_EQ(fileBytes(path), original);
    {
        IniFile ini(path);
        ini.writeBool("CONFIG", "SHOW_RAZDEL_AKT", false);
        ini.writeString("CONFIG", "DB_USER", "Иванов");
        ini.writeString("NEW", "KEY", "1");
    }
    // The key keeps its lowercase name and its " = " spacing. DB_USER goes at the end of [config],
    // before the blank line, and [NEW] is appended with CRLF like the rest of the file.
    EXPECT_EQ(fileBytes(path), QByteArray("; Настройки\r\n[config]\r\nshow_razdel_akt = 0\r\nnorm_base_dir=База\r\n"
                                          "DB_USER=Иванов\r\n\r\n[other]\r\nk=v\r\n[NEW]\r\nKEY=1\r\n"));
    {
        IniFile ini(path);
        // Removal also matches regardless of case, and removing a missing key changes nothing.
        ini.remove("config", "norm_base_dir");
        ini.remove("CONFIG", "NO_SUCH_KEY");
    }
    EXPECT_EQ(fileBytes(path), QByteArray("; Настройки\r\n[config]\r\nshow_razdel_akt = 0\r\n"
                                          "DB_USER=Иванов\r\n\r\n[other]\r\nk=v\r\n[NEW]\r\nKEY=1\r\n"));

    const QString fresh = dir.file("new.ini");
    IniFile created(fresh);
    created.writeString("CONFIG", "A", "1");
    // The earlier blocks save by ending each IniFile before the bytes are read. This object is
    // still alive, so sync() saves it.
    created.sync();
    // A file created from nothing uses LF line endings and the section name as it was given.
    EXPECT_EQ(fileBytes(fresh), QByteArray("[CONFIG]\nA=1\n"));
}
