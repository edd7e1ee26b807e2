/*
 * Checks that OpenFormInCalc starts soffice with Calc's HTML import filter only for a file that is
 * an HTML page, and only when a window system plugin lies beside soffice; otherwise it returns
 * false and starts nothing. A shell script named soffice, on a PATH holding only the test's bin
 * folder, writes its arguments to soffice.args, so the test can see whether and how it was run.
 */
#include "FileBytes.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "reports/OpenFormInCalc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The arguments the stand-in soffice was started with, one a line; empty when it was not.
QStringList startedWith(const QString &argsFile)
{
    // Polls for up to 10 s, because the opener may return before the started script has run.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(argsFile) && waited.elapsed() < 10000)
        QThread::msleep(20);
    QThread::msleep(100); // the script may still be writing
    QFile file(argsFile);
    // A file that never appeared gives an empty list, which fails the comparison with the expected
    // arguments.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(OpenFormInCalc, WebPageFormsOpenWithCalcsHtmlFilterOthersAreLeftToTheDesktop)
{
    TempFolder dir;
    const QString bin = dir.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString argsFile = bin + "/soffice.args";
    const struct
    {
        const char *name;
        QByteArray content;
        bool withSoffice;
        bool withWindows; // a window system plugin beside soffice, as the full packages have
        bool opened;
    } cases[] = {
        {"a web page form", "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><body></body></html>", true, true,
         true},
        {"a web page after a byte order mark", "\xEF\xBB\xBF\r\n <html><body></body></html>", true, true, true},
        {"a workbook that is no web page", QByteArray("PK\x03\x04\x14\x00", 6), true, true, false},
        {"LibreOffice without windows (nogui)", "<html><body></body></html>", true, false, false},
        {"LibreOffice not installed", "<html><body></body></html>", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty bin, so the script, plugin or arguments file of the
        // previous case cannot carry over.
        QFile::remove(bin + "/soffice");
        QFile::remove(bin + "/libvclplug_gtk3lo.so");
        QFile::remove(argsFile);
        if (c.withWindows)
            writeBytes(bin + "/libvclplug_gtk3lo.so", "");
        if (c.withSoffice) {
            // The script writes each argument on its own line into $0.args, that is soffice.args
            // beside itself.
            writeBytes(bin + "/soffice", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n");
            QFile(bin + "/soffice").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // A name with a space and Cyrillic letters, which must reach soffice as one argument.
        const QString form = dir.file("Ф5 форма.xls");
        writeBytes(form, c.content);
        // With PATH set to bin alone, soffice is found only when this case wrote it.
        ScopedEnvironment path{{"PATH", bin.toLocal8Bit()}};
        EXPECT_EQ(OpenFormInCalc(form), c.opened);
        if (c.opened)
            EXPECT_EQ(startedWith(argsFile), (QStringList{"--calc", "--infilter=HTML (StarCalc)", form}));
        else
            EXPECT_FALSE(QFile::exists(argsFile));
    }
}
