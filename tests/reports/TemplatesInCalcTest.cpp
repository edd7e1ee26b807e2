/*
 * Tests the shipped report templates from end to end. It installs the templates, fills the F5, F3,
 * material, Mex and Trud reports with a few rows each, converts the five results with LibreOffice
 * Calc into .ods, and reads them back through CalcSheet and the raw content.xml. The checks are
 * that numbers arrive as numbers, that totals sit below their rows, that header data is present
 * and that no placeholder is left. sampleAct supplies the header record, f3 builds F3 column
 * arrays by 1-based column, and rowXml pulls one row's XML for the columns CalcSheet cannot see.
 * The test is skipped when soffice is not found.
 */
#include "CalcSheet.h"
#include "CliProcess.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "common/workbook/ZipPackage.h"
#include "reports/ExcelDoc.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// One act with its header data filled in, the F3 contract and both organizations among it; the
// project report clears the estimate and act fields from a copy of it.
ExcelAktInfoRec sampleAct()
{
    ExcelAktInfoRec info;
    info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа №3";
    info.ObjectKod = "7", info.ObjectNum = "2", info.ObjectName = "Корпус А";
    info.SmetaKod = "30", info.SmetaNum = "1", info.SmetaName = "Фундамент";
    info.AktKod = "41", info.AktNum = "3", info.AktName = "Фундамент - МАРТ 2010";
    info.Dog.DogNum = "15", info.Dog.DogDate = "01.02.2010", info.Dog.StroykaName = "Школа на 300 мест";
    info.Dog.Summa = Decimal{1500000, 2};
    info.OrganZak.Name = "ООО Заказчик", info.OrganZak.INN = "201234567";
    info.OrganGen.Name = "ООО Генподрядчик", info.OrganGen.fioRukovod = "Каримов А.";
    return info;
}

// The sheet reader keeps ten columns; the month columns 14 to 16 of F3 are seen in
// the converted file's XML: the row that shows `text`.
QByteArray rowXml(const QString &odsPath, const QString &text)
{
    const QByteArray content = workbook::ZipPackage(odsPath).read(QStringLiteral("content.xml"));
    const QByteArray shown = "<text:p>" + text.toUtf8() + "</text:p>";
    const qsizetype at = content.indexOf(shown);
    if (at < 0)
        return {};
    const qsizetype begin = content.lastIndexOf("<table:table-row", at);
    const qsizetype end = content.indexOf("</table:table-row>", at);
    return content.mid(begin, end - begin);
}

// Columns are numbered from 1 as on the printed form: f3({{2, "ИТОГО"}}) sets index 1. Columns not
// named keep their default value.
F3Columns f3(std::initializer_list<std::pair<int, QString>> values)
{
    F3Columns columns;
    for (const auto &[column, value] : values)
        columns[column - 1] = value;
    return columns;
}

} // namespace

// Each shipped template, filled with a few rows, opens in LibreOffice Calc (as a
// Russian user's Calc reads it) with its numbers as numbers and its totals in place.
TEST(TemplatesInCalc, EveryTemplateOpensWithItsNumbersAsNumbers)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice Calc) is not installed: scripts/install-deps installs it";

    TempFolder work;
    // The templates go into EXCEL under work, where the report constructors look when given
    // work.path().
    ReportTemplates::install(work.file("EXCEL"));
    ScriptedInteraction ui;
    const ExcelAktInfoRec info = sampleAct();
    const QString resultDir = work.file("RESULT");
    // The comma format stays in force for the whole test, so inputs such as "12,5" are read as
    // numbers.
    const ScopedRegionalFormat comma(u',');

    // GetResultFileName derives each report's path from resultDir, the act and the report kind.
    // Each scope closes its report before the next one starts.
    const QString f5File = GetResultFileName(resultDir, info, ReportF5);
    {
        TResultDocF5 doc(f5File, info, work.path(), ui);
        doc.Print_F5("", "", "РАЗДЕЛ: Земляные работы", "", "", "", "", "", 0);
        doc.Print_F5("1", "E1-1-1", "Разработка грунта", "м3", "", "12,5", "7", "87,5", 3);
        doc.Print_F5("1.1", "R100", "Экскаватор", "маш.-ч", "0,02", "0,25", "100", "25", 1);
        doc.Print_F5("", "", "ИТОГО", "СУМ", "", "", "", "1234,5", 2);
        doc.SaveAndClose();
    }
    const QString f3File = GetResultFileName(resultDir, info, ReportF3);
    {
        TResultDocF3 doc(f3File, info, work.path(), ui);
        doc.Print_AktF3(f3({{1, "1"},
                            {2, "Фундамент"},
                            {3, "СУМ"},
                            {6, "1000"},
                            {7, "1000"},
                            {9, "0,25"},
                            {10, "250,5"},
                            {12, "0,25"},
                            {13, "250,5"},
                            {15, "0,1"},
                            {16, "100,25"}}),
                        3);
        doc.Print_AktF3(f3({{2, "ИТОГО"}, {10, "250,5"}, {13, "250,5"}, {16, "100,25"}}), 2);
        doc.Print_Summa(QStringLiteral("Сто сум 00 тийин"));
        doc.SaveAndClose();
    }
    const QString matFile = GetResultFileName(resultDir, info, ReportMat);
    {
        TResultDocMatF3 doc(matFile, info, work.path(), ui);
        doc.Print_MatF3(f3({}), 0);
        doc.Print_MatF3(f3({{2, "ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ"}}), 0);
        doc.Print_MatF3(f3({{1, "1"},
                            {2, "Цемент"},
                            {3, "т"},
                            {4, "2"},
                            {5, "2"},
                            {6, "200"},
                            {7, "200"},
                            {8, "2,5"},
                            {9, "110,4"},
                            {10, "276"},
                            {11, "2,5"},
                            {12, "110,4"},
                            {13, "276"},
                            {14, "1"},
                            {15, "130"},
                            {16, "130"}}),
                        3);
        doc.Print_MatF3(f3({{2, "ИТОГО"}, {6, "200"}, {7, "200"}, {10, "276"}, {13, "276"}, {16, "130"}}), 2);
        doc.SaveAndClose();
    }
    const QString mexFile = GetResultFileName(resultDir, info, ReportMex);
    {
        TResultDocMex doc(mexFile, info, work.path(), ui);
        doc.Print_Mex("1", "R100", "Экскаватор", "0,25", "", "", "100", "25,5", 3);
        doc.Print_Mex("", "", "ИТОГО", "0,25", "", "", "", "25,5", 2);
        doc.SaveAndClose();
    }
    ExcelAktInfoRec project = info;
    // A copy with the estimate and act cleared makes Trud a project-level report.
    project.SmetaKod.clear(), project.AktKod.clear(), project.AktNum.clear(), project.AktName.clear();
    const QString trudFile = GetResultFileName(resultDir, project, ReportTrud);
    {
        TResultDocTrud doc(trudFile, project, work.path(), ui);
        doc.Print_Trud("", "Корпус А", "", "", "", 3);
        doc.Print_Trud("1", "Фундамент", "12,75", "", "", 1);
        doc.Print_Trud("", "ИТОГО", "12,75", "", "", 2);
        doc.Print_Trud("", "ВСЕГО ПО СТРОЙКЕ", "12,75", "", "", 2);
        doc.SaveAndClose();
    }
    // None of the five reports raised a message.
    EXPECT_TRUE(ui.messages.empty());

    const QStringList files{f5File, f3File, matFile, mexFile, trudFile};
    // A separate profile folder is passed for Calc; its output is printed if the conversion fails.
    const CalcConversion calc = convertWithCalc(soffice, files, work.file("ods"), work.file("profile"));
    ASSERT_TRUE(calc.ok) << calc.output.toStdString();
    const auto converted = [&](const QString &file) { return calc.converted(file); };

    const CalcSheet f5(converted(f5File));
    const int work5 = f5.rowWith(2, "Разработка грунта");
    ASSERT_GE(work5, 0);
    // Cells are zero-based and read back with a dot decimal: "12,5" went in and arrives as the
    // number 12.5.
    EXPECT_EQ(f5.cell(work5, 5), "12.5");
    EXPECT_EQ(f5.cell(work5, 7), "87.5");
    // "1.1" must stay text; read as a number it could turn into a date.
    EXPECT_EQ(f5.cell(work5 + 1, 0), "1.1"); // a resource number, not a date
    EXPECT_EQ(f5.cell(work5 + 1, 4), "0.02");
    const int total5 = f5.rowWith(2, "ИТОГО");
    ASSERT_GT(total5, work5);
    EXPECT_EQ(f5.cell(total5, 7), "1234.5");
    EXPECT_TRUE(f5.anyCellContains("ООО Заказчик"));
    EXPECT_FALSE(f5.anyPlaceholderLeft());

    const CalcSheet f3Sheet(converted(f3File));
    const int total3 = f3Sheet.rowWith(1, "ИТОГО");
    ASSERT_GE(total3, 0);
    EXPECT_EQ(f3Sheet.cell(total3, 9), "250.5");
    // Column 16 lies past the reader's ten columns; the row's XML shows it stored as the float
    // 100.25.
    EXPECT_TRUE(rowXml(converted(f3File), "ИТОГО").contains(R"(office:value-type="float" office:value="100.25")"));
    // The row above ИТОГО is the work row, whose column 9 holds 0.25.
    EXPECT_EQ(f3Sheet.cell(total3 - 1, 8), "0.25");
    EXPECT_TRUE(f3Sheet.anyCellContains("Сто сум 00 тийин"));
    EXPECT_TRUE(f3Sheet.anyCellContains("201234567"));
    EXPECT_FALSE(f3Sheet.anyPlaceholderLeft());

    const CalcSheet mat(converted(matFile));
    const int cement = mat.rowWith(1, "Цемент");
    ASSERT_GE(cement, 0);
    EXPECT_EQ(mat.cell(cement, 8), "110.4");
    EXPECT_EQ(mat.cell(cement, 7), "2.5");
    // cement + 1 is the ИТОГО row and cement - 1 the section heading printed before it.
    EXPECT_EQ(mat.cell(cement + 1, 9), "276");
    EXPECT_EQ(mat.cell(cement - 1, 1), "ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ");
    EXPECT_TRUE(rowXml(converted(matFile), "Цемент").contains(R"(office:value-type="float" office:value="130")"));
    EXPECT_FALSE(mat.anyPlaceholderLeft());

    const CalcSheet mex(converted(mexFile));
    const int machine = mex.rowWith(2, "Экскаватор");
    ASSERT_GE(machine, 0);
    EXPECT_EQ(mex.cell(machine, 3), "0.25");
    EXPECT_EQ(mex.cell(machine, 7), "25.5");
    EXPECT_EQ(mex.cell(mex.rowWith(2, "ИТОГО"), 7), "25.5");
    EXPECT_FALSE(mex.anyPlaceholderLeft());

    const CalcSheet trud(converted(trudFile));
    const int estimate = trud.rowWith(1, "Фундамент");
    ASSERT_GE(estimate, 0);
    EXPECT_EQ(trud.cell(estimate, 2), "12.75");
    EXPECT_EQ(trud.cell(trud.rowWith(1, "ВСЕГО ПО СТРОЙКЕ"), 2), "12.75");
    EXPECT_FALSE(trud.anyPlaceholderLeft());
}
