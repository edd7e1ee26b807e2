/*
 * Tests the HTML template engine behind TResultDocF5 and TResultDocF3. A report's constructor
 * reads its template from <work>/EXCEL and fills the header placeholders from ExcelAktInfoRec.
 * Print_* calls add rows built from the template's blocks, and SaveAndClose writes the result. The
 * fixture writes templates as Windows-1251 text or as raw bytes, reads the result back, runs each
 * test under a comma-decimal format so values such as "12,5" become x:num="12.5", and records user
 * messages through ScriptedInteraction. The expected pages show text as numeric character
 * references and every block emptied to its markers with <!--$BEGIN$--> left in it. Failures must
 * leave an earlier result untouched.
 */
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "reports/ExcelDoc.h"
#include "reports/Windows1251.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A small F5-style template: a header placeholder twice, the four blocks, numeric cells.
const char *const F5Template =
    "<html><title>$TITLE$ $SM_NAME$</title>\r\n"
    "<table>\r\n"
    "<tr><td>$SHEET_NAME$</td><td>$TITUL_NUM$</td><td>$ZAK_NAME$</td></tr>\r\n"
    "<tr><td>$SM_NAME$</td></tr>\r\n"
    "<!--$BEGIN_RAZDEL$--><tr><td>$RAZDEL_NAME$</td></tr><!--$END_RAZDEL$-->\r\n"
    "<!--$BEGIN_TABLE$-->\r\n"
    "<tr><td>$T_1$</td><td>$T_3$</td><td class=q sdnum=\"1033;0;0.00\">$T_6$</td><td>$T_8$</td></tr>\r\n"
    "<!--$END_TABLE$-->\r\n"
    "<!--$BEGIN_RESURS$--><tr><td>$R_1$</td><td>$R_3$</td><td>$R_5$</td></tr><!--$END_RESURS$-->\r\n"
    "<!--$BEGIN_ITOG$--><tr><td>$I_3$</td><td>$I_8$</td></tr><!--$END_ITOG$-->\r\n"
    "</table>\r\n";

class TemplateEngine : public ::testing::Test
{
protected:
    // None of the result's folders exist yet, so each report constructor has to create RESULT and
    // the folders below it.
    TemplateEngine()
    {
        info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа";
        info.ObjectKod = "7", info.ObjectName = "Корпус А";
        info.SmetaKod = "30", info.SmetaName = "Фундамент";
        info.OrganZak.Name = "ООО Заказчик";
        result = work.file("RESULT/5_Школа/7_Корпус А/41_F5.xls");
    }

    // Text is encoded to Windows-1251 before it is written. ASSERT_TRUE inside a void helper
    // returns from the helper only, not from the test.
    void writeTemplate(const QString &name, const QString &text)
    {
        QDir(work.path()).mkpath(QStringLiteral("EXCEL"));
        QFile file(work.file(QStringLiteral("EXCEL/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Windows1251::encode(text));
    }
    // Bytes are written as given, for web archives and for UTF-8 with a byte order mark.
    void writeTemplate(const QString &name, const QByteArray &bytes)
    {
        QDir(work.path()).mkpath(QStringLiteral("EXCEL"));
        QFile file(work.file(QStringLiteral("EXCEL/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives empty bytes when there is no result, so a missing file never equals "old result".
    QByteArray resultBytes() const
    {
        QFile file(result);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString resultText() const { return Windows1251::decodeTemplate(resultBytes()); }

    // Writes a marker result, so tests can tell whether a failed report overwrote it.
    void writeOldResult()
    {
        QDir().mkpath(QFileInfo(result).absolutePath());
        QFile file(result);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old result");
    }

    TempFolder work;
    // Declared before ui and info, so the comma format is in force while the report objects are
    // built and used.
    ScopedRegionalFormat format{u','};
    ScriptedInteraction ui;
    ExcelAktInfoRec info;
    QString result;
};

} // namespace

TEST_F(TemplateEngine, ReportWithoutRowsHasItsHeaderFilledAndItsBlocksRemoved)
{
    writeTemplate(QStringLiteral("Ф5.xls"), QString::fromUtf8(F5Template));
    // Only a constructor and SaveAndClose: there are no rows, so each block is written empty.
    TResultDocF5 doc(result, info, work.path(), ui);
    doc.SaveAndClose();

    const QByteArray bytes = resultBytes();
    EXPECT_TRUE(bytes.contains("<title>\xC0\xCA\xD2 ")); // АКТ raw, in Windows-1251
    // TITUL_NUM becomes №_StrNum_ObjectKod_SmetaKod, here №_12_7_30. Each block keeps its BEGIN
    // and END markers with <!--$BEGIN$--> between them.
    EXPECT_EQ(
        resultText(),
        QStringLiteral("<html><title>АКТ &#1060;&#1091;&#1085;&#1076;&#1072;&#1084;&#1077;&#1085;&#1090;</title>\r\n"
                       "<table>\r\n"
                       "<tr><td>&#1060;&#53;</td><td>№_12_7_30</td><td>") +
            QStringLiteral("&#1054;&#1054;&#1054;&#32;&#1047;&#1072;&#1082;&#1072;&#1079;&#1095;&#1080;&#1082;") +
            QStringLiteral("</td></tr>\r\n"
                           "<tr><td>&#1060;&#1091;&#1085;&#1076;&#1072;&#1084;&#1077;&#1085;&#1090;</td></tr>\r\n"
                           "<!--$BEGIN_RAZDEL$--><!--$BEGIN$--><!--$END_RAZDEL$-->\r\n"
                           "<!--$BEGIN_TABLE$--><!--$BEGIN$--><!--$END_TABLE$-->\r\n"
                           "<!--$BEGIN_RESURS$--><!--$BEGIN$--><!--$END_RESURS$-->\r\n"
                           "<!--$BEGIN_ITOG$--><!--$BEGIN$--><!--$END_ITOG$-->\r\n"
                           "</table>\r\n"));
    // A successful report shows no message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TemplateEngine, RowsGoTogetherToTheFirstBlockWithNumericCells)
{
    writeTemplate(QStringLiteral("Ф5.xls"), QString::fromUtf8(F5Template));
    TResultDocF5 doc(result, info, work.path(), ui);
    // Kind 0 takes the RAZDEL row, 3 the TABLE row, 1 the RESURS row and 2 the ITOG row; the row
    // text appears below in this call order.
    doc.Print_F5("", "", "Р", "", "", "", "", "", 0);
    doc.Print_F5("1", "E1", "Ж", "м3", "", "12,5", "7", "", 3);
    doc.Print_F5("1.1", "R1", "Ц", "т", "1000", "0,5", "", "2", 1);
    doc.Print_F5("", "", "ИТОГО", "", "", "", "", "1234,5", 2);
    // Kinds 4 and 99 have no block, so these calls add nothing.
    doc.Print_F5("x", "", "не строка", "", "", "", "", "", 4);
    doc.Print_F5("x", "", "не строка", "", "", "", "", "", 99);
    doc.SaveAndClose();

    // Every row lands in RAZDEL, the first block, ahead of its <!--$BEGIN$-->. "12,5" in T_6 gets
    // x:num and sdval "12.5" and keeps its own sdnum; the empty T_8 still gets empty x:num and
    // sdval with a General sdnum; the resource number 1.1 stays literal text.
    const QString rows = QStringLiteral(
        "<tr><td>&#1056;</td></tr>"
        "\r\n<tr><td>&#49;</td><td>&#1046;</td><td class=q sdnum=\"1033;0;0.00\" x:num=\"12.5\" sdval=\"12.5\">"
        "&#49;&#50;&#44;&#53;</td><td x:num=\"\" sdval=\"\" sdnum=\"1033;0;General\"></td></tr>\r\n"
        "<tr><td>1.1</td><td>&#1062;</td><td x:num=\"1000\" sdval=\"1000\" sdnum=\"1033;0;General\">"
        "&#49;&#48;&#48;&#48;</td></tr><tr><td>&#1048;&#1058;&#1054;&#1043;&#1054;</td><td x:num=\"1234.5\" "
        "sdval=\"1234.5\" sdnum=\"1033;0;General\">&#49;&#50;&#51;&#52;&#44;&#53;</td></tr>");
    const QString text = resultText();
    EXPECT_TRUE(text.contains(QStringLiteral("<!--$BEGIN_RAZDEL$-->") + rows + QStringLiteral("<!--$BEGIN$-->")))
        << text.toStdString();
    // Two header rows plus the four rows of kinds 0 to 3.
    EXPECT_EQ(text.count(QStringLiteral("<tr>")), 6);
    EXPECT_FALSE(text.contains(QStringLiteral("&#1089;&#1090;&#1088;"))); // kinds 4 and 99 make no row
}

// A page with Excel's soft line breaks (an archive's page cut out by hand) is joined;
// its escapes stay as written.
TEST_F(TemplateEngine, SoftLineBreaksAreJoinedAndEscapesKept)
{
    // Only a Content-Transfer-Encoding line, with no archive around it: the "=\r\n" soft breaks
    // are joined, which makes $ZAK_NA=\r\nME$ a whole placeholder again, while =3D is left as
    // written.
    const QString f3 = QStringLiteral("Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                                      "<td class=3Dname>$ZAK_NA=\r\nME$</td><td>$SF_SUMMA$</td>\r\n"
                                      "<!--$BEGIN_TABLE$--><tr><td>$T_2$</td><td>$T_4$</td><td "
                                      "class=3Dn>$T_6$</td><td>$T_9$=\r\n</td></tr><!--$END_TABLE$-->\r\n"
                                      "<!--$BEGIN_RAZDEL$--><tr><td>$RAZDEL_NAME$</td></tr><!--$END_RAZDEL$-->\r\n");
    writeTemplate(QStringLiteral("Ф3.xls"), f3);
    TResultDocF3 doc(result, info, work.path(), ui);
    F3Columns row;
    // row[i] fills $T_{i+1}$: row[1] goes to T_2, row[5] to T_6 and row[8] to T_9. The comma
    // operator chains the assignments.
    row[1] = "Ф", row[3] = "2,5", row[5] = "12,5", row[8] = QString(QChar(192)) + "0,3";
    doc.Print_AktF3(row, 3);
    F3Columns section;
    section[1] = QString(QChar(185)) + "1";
    // Kind 0 uses the RAZDEL row but, like every row, is placed in the first block, here TABLE.
    doc.Print_AktF3(section, 0);
    // Fills $SF_SUMMA$ in the header.
    doc.Print_Summa(QStringLiteral("Ноль"));
    doc.SaveAndClose();

    // The numeric T_6 keeps "12,5" as plain text and gains x:num="12.5"; T_4, which is not
    // numeric, is written as references. The soft break after $T_9$ is gone.
    EXPECT_EQ(resultText().toStdString(),
              QStringLiteral("Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                             "<td class=3Dname>&#1054;&#1054;&#1054;&#32;&#1047;&#1072;&#1082;&#1072;&#1079;&#1095;"
                             "&#1080;&#1082;</td><td>&#1053;&#1086;&#1083;&#1100;</td>\r\n"
                             "<!--$BEGIN_TABLE$--><tr><td>&#1060;</td><td>&#50;&#44;&#53;</td>"
                             "<td class=3Dn x:num=\"12.5\" sdval=\"12.5\" sdnum=\"1033;0;General\">12,5</td><td "
                             "x:num=\"&#192;0.3\" sdval=\"&#192;0.3\" sdnum=\"1033;0;General\">&#1040;0,3</td></tr>"
                             "<tr><td>&#8470;1</td></tr><!--$BEGIN$--><!--$END_TABLE$-->\r\n"
                             "<!--$BEGIN_RAZDEL$--><!--$BEGIN$--><!--$END_RAZDEL$-->\r\n")
                  .toStdString());
}

// A department's F3 saved by Excel as a web archive: its page is decoded (soft line
// breaks, "=3D", a letter as "=D4") and written as an ordinary page both programs open.
TEST_F(TemplateEngine, WebArchiveTemplateIsWrittenAsAPlainPage)
{
    // A multipart archive: only the HTML part is kept. Its quoted-printable is decoded (soft
    // breaks, =3D, byte escapes), and the MIME headers and the filelist part are dropped.
    const QByteArray archive =
        "MIME-Version: 1.0\r\nX-Document-Type: Worksheet\r\n"
        "Content-Type: multipart/related; boundary=\"----=_NextPart_01D\"\r\n\r\n"
        "This document is a Single File Web Page.\r\n\r\n"
        "------=_NextPart_01D\r\nContent-Location: file:///C:/F3.htm\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\nContent-Type: text/html; charset=\"windows-1251\"\r\n\r\n"
        "<html><td class=3Dt>=D4 $ZAK_NA=\r\nME$</td>\r\n"
        "<!--$BEGIN_TABLE$--><tr><td class=3Dn>$T_6$</td></tr><!--$END_TABLE$-->\r\n</html>\r\n"
        "------=_NextPart_01D\r\nContent-Location: file:///C:/F3_files/filelist.xml\r\n"
        "Content-Type: text/xml; charset=\"utf-8\"\r\n\r\n<xml/>\r\n------=_NextPart_01D--\r\n";
    writeTemplate(QStringLiteral("Ф3.xls"), archive);
    TResultDocF3 doc(result, info, work.path(), ui);
    F3Columns row;
    // Index 5 is T_6, a numeric cell: "1234567,5" becomes x:num="1234567.5".
    row[5] = "1234567,5";
    doc.Print_AktF3(row, 3);
    doc.SaveAndClose();

    EXPECT_EQ(resultText().toStdString(),
              QStringLiteral("<html><td class=t>Ф &#1054;&#1054;&#1054;&#32;&#1047;&#1072;&#1082;&#1072;&#1079;"
                             "&#1095;&#1080;&#1082;</td>\r\n<!--$BEGIN_TABLE$--><tr><td class=n x:num=\"1234567.5\" "
                             "sdval=\"1234567.5\" sdnum=\"1033;0;General\">1234567,5</td></tr><!--$BEGIN$-->"
                             "<!--$END_TABLE$-->\r\n</html>\r\n")
                  .toStdString());
}

TEST_F(TemplateEngine, ProjectReportTitleNumberAndValuesHoldingPlaceholders)
{
    writeTemplate(QStringLiteral("Ф5.xls"), QString::fromUtf8(F5Template));
    // With no SmetaKod this is a project report: TITUL_NUM ends in a bare underscore.
    info.SmetaKod.clear();
    // A value that holds placeholder text is inserted once and never expanded again, which the
    // next row checks too.
    info.StrNum = QStringLiteral("$TITUL_NUM$");
    TResultDocF5 doc(result, info, work.path(), ui);
    // The row values spell out placeholders of the RESURS row itself; each is written as a value
    // and none is substituted in turn.
    doc.Print_F5("$R_1$ $R_3$ $R_5$", "", "$R_1$", "", "$R_3$", "", "", "", 1);
    doc.SaveAndClose();
    const QString text = resultText();
    EXPECT_TRUE(text.contains(QStringLiteral("<td>№_$TITUL_NUM$_7_</td>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>$R_1$ $R_3$ $R_5$</td><td>&#36;&#82;&#95;&#49;&#36;</td>"
                                             "<td x:num=\"$R_3$\" sdval=\"$R_3$\" sdnum=\"1033;0;General\">"
                                             "&#36;&#82;&#95;&#51;&#36;</td></tr>")))
        << text.toStdString();
}

TEST_F(TemplateEngine, AnyLineBreakAndByteOrderMarkInAnyBlockLayout)
{
    // UTF-8 with its mark, LF and CR line breaks, a missing resource block, no totals block.
    writeTemplate(QStringLiteral("ф5.XLS"),
                  QByteArray("\xEF\xBB\xBF<p>$ZAK_NAME$</p>\n<!--$BEGIN_TABLE$--><i>$T_3$</i><!--$END_TABLE$-->\r"
                             "<!--$BEGIN_RESURS$--><!--$END_TABLE$-->\n"));
    {
        TResultDocF5 doc(result, info, work.path(), ui);
        doc.Print_F5("", "", "Ж", "", "", "", "", "", 3);
        // With no complete RESURS or ITOG block, kinds 1 and 2 add nothing; only the TABLE row
        // appears.
        doc.Print_F5("", "", "Ц", "", "", "", "", "", 1);
        doc.Print_F5("", "", "И", "", "", "", "", "", 2);
        doc.SaveAndClose();
    }
    EXPECT_EQ(resultBytes(),
              QByteArray("<p>&#1054;&#1054;&#1054;&#32;&#1047;&#1072;&#1082;&#1072;&#1079;&#1095;&#1080;"
                         "&#1082;</p>\r\n<!--$BEGIN_TABLE$--><i>&#1046;</i><!--$BEGIN$--><!--$END_TABLE$-->"
                         "\r\n<!--$BEGIN_RESURS$--><!--$END_TABLE$-->\r\n"));

    // No block at all: the rows come first.
    writeTemplate(QStringLiteral("ф5.XLS"), QStringLiteral("<p>$TITLE$</p>"));
    TResultDocF5 doc(result, info, work.path(), ui);
    doc.Print_F5("", "", "Ж", "", "", "", "", "", 3);
    doc.SaveAndClose();
    // A template with no block drops the row; the page is closed with a CRLF, and the TITLE is
    // written as raw bytes.
    EXPECT_EQ(resultBytes(), QByteArray("<p>\xC0\xCA\xD2</p>\r\n"));
}

TEST_F(TemplateEngine, FailuresKeepTheOldResult)
{
    writeOldResult();
    // No template.
    EXPECT_THROW(TResultDocF5(result, info, work.path(), ui), ReportFileError);
    EXPECT_EQ(resultBytes(), QByteArray("old result"));
    EXPECT_TRUE(ui.messages.empty());

    // A report abandoned before it is saved, as when reading its rows fails.
    writeTemplate(QStringLiteral("Ф5.xls"), QString::fromUtf8(F5Template));
    {
        TResultDocF5 doc(result, info, work.path(), ui);
        doc.Print_F5("1", "", "Ж", "", "", "", "", "", 3);
    }
    EXPECT_EQ(resultBytes(), QByteArray("old result"));
    // The folder holds only the result's own name, so an abandoned report leaves no extra file
    // behind.
    EXPECT_EQ(QDir(QFileInfo(result).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(result).fileName()});

    // The result's name taken by a folder, which stays as it was.
    const QString folderResult = work.file("RESULT/taken.xls");
    // A folder named like the result, with content inside: the constructor throws and must not
    // remove it.
    QDir().mkpath(folderResult + "/inside");
    EXPECT_THROW(TResultDocF5(folderResult, info, work.path(), ui), ReportFileError);
    EXPECT_TRUE(QFileInfo(folderResult + "/inside").isDir());

    // A writable result then succeeds and replaces the marker.
    try {
        TResultDocF5 doc(result, info, work.path(), ui);
        doc.SaveAndClose();
    } catch (const ReportFileError &) {
        ADD_FAILURE() << "a writable result failed";
    }
    EXPECT_NE(resultBytes(), QByteArray("old result"));
}

TEST_F(TemplateEngine, FolderThatCannotBeMadeIsToldByEachClass)
{
    writeTemplate(QStringLiteral("Ф5.xls"), QString::fromUtf8(F5Template));
    writeTemplate(QStringLiteral("Ф3.xls"), QString::fromUtf8(F5Template));
    // A plain file named RESULT blocks the folder chain, so neither constructor can create its
    // result.
    QFile blocker(work.file("RESULT"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();

    EXPECT_THROW(TResultDocF5(result, info, work.path(), ui), ReportFileError);
    EXPECT_THROW(TResultDocF3(result, info, work.path(), ui), ReportFileError);
    // Each class shows one message with its own text; F3 adds "!" and the Error icon.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Ошибка создания файла"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Ошибка создания файла!"));
    EXPECT_EQ(ui.messages[1].icon, UserInteraction::Icon::Error);
    // The exception's default message tells the user to close the file in Excel.
    EXPECT_EQ(ReportFileError().message(),
              QStringLiteral("Ошибка создания файла.\nЕсли файл открыт Microsoft Excel, закройте файл для пересчета."));
}

TEST_F(TemplateEngine, ReadOnlyResultFolderKeepsTheOldFile)
{
    // The superuser is not bound by the read-only permission set below.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    writeTemplate(QStringLiteral("Ф5.xls"), QString::fromUtf8(F5Template));
    writeOldResult();
    const QString folder = QFileInfo(result).absolutePath();
    // Owner may read and list the folder but not write to it, so the result cannot be replaced.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(TResultDocF5(result, info, work.path(), ui), ReportFileError);
    // Write permission is restored before the check, so the temporary folder can be written again
    // afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(resultBytes(), QByteArray("old result"));
}
