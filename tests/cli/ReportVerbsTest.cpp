#include "CliProcess.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CliReports, InitCopiesTheReportTemplates)
{
    TempFolder dir;
    const QString work = dir.file("work");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    const QStringList shipped = QDir(sourceFile("templates/EXCEL")).entryList(QDir::Files);
    ASSERT_EQ(shipped.size(), 5);
    for (const QString &name : shipped)
        EXPECT_EQ(bytesOf(work + "/EXCEL/" + name), bytesOf(sourceFile("templates/EXCEL/" + name)))
            << name.toStdString();
}

TEST(CliReports, WordsWritesTheAmountWithAPointOrTheRegionalSeparator)
{
    TempFolder dir;
    const QString work = dir.file("work");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    QFile ini(work + "/kamdor.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("DECIMAL_SEPARATOR=,\n");
    ini.close();

    const struct
    {
        QStringList args;
        int rc;
        QString out;
        QString err;
    } cases[] = {
        {{"1234567.89"}, 0, "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь сум 89 тийин\n", ""},
        {{"3,12", "--dollars"}, 0, "Три доллара 12 центов США\n", ""},
        {{"1.21", "--words"}, 0, "Один сум двадцать одна тийин\n", ""},
        {{"0"}, 0, "Ноль сум 00 тийин\n", ""},
        {{"12abc"}, 2, "", "Неверная сумма: 12abc\n"},
        {{"1000000000000"}, 1, "", "Сумма прописью пишется для сумм от 0 до 999 999 999 999,99\n"},
        {{}, 2, "", "Укажите сумму: kamdor-cli words СУММА [--dollars] [--words]\n"},
    };
    for (const auto &c : cases) {
        const ProcessRun run = runCliIn(work, QStringList{"words"} + c.args);
        EXPECT_EQ(run.rc, c.rc) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
}
