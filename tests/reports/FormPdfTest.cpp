/*
 * Writes five report forms with long texts and amounts over a million into result files, converts
 * them all to PDF in one call, and reads each PDF back with pdftotext and pdfinfo. Each write
 * function both fills its form and returns an Expected: phrases checked word by word, amounts
 * checked in their space-grouped form, a page ceiling and, for the one multi-page form, a heading
 * that must appear once per page. The forms, the expectations and the PDFs are matched by index,
 * so their order must agree. The test is skipped when any of the three tools is not on the path.
 */
#include "CliProcess.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "reports/ExcelDoc.h"
#include "reports/FormPdf.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Long enough to wrap within their columns; every word of them must still be found in the PDF
// text.
const QString LongWork = QStringLiteral("РАЗРАБОТКА ГРУНТА В ОТВАЛ ЭКСКАВАТОРАМИ НА ГУСЕНИЧНОМ ХОДУ С КОВШОМ "
                                        "ВМЕСТИМОСТЬЮ 0,65 М3, ГРУППА ГРУНТОВ 2, С ПОГРУЗКОЙ В АВТОСАМОСВАЛЫ");
const QString LongResource = QStringLiteral("ЗАТРАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ СРЕДНЕГО РАЗРЯДА 3,8 НА ЗЕМЛЯНЫХ "
                                            "РАБОТАХ В СТЕСНЕННЫХ УСЛОВИЯХ ГОРОДСКОЙ ЗАСТРОЙКИ");
const QString LongMaterial = QStringLiteral("КИРПИЧ КЕРАМИЧЕСКИЙ ОДИНАРНЫЙ ПОЛНОТЕЛЫЙ МАРКИ М150, РАЗМЕР "
                                            "250Х120Х65 ММ, С ДОСТАВКОЙ НА ОБЪЕКТ");

// An amount as the form holds it ("1234567,89") and as a Russian reader sees it
// ("1 234 567,89").
struct Amount
{
    // held has a comma before two decimals and no grouping, which is what goes into the cells;
    // shown groups the whole part by three with spaces.
    QString held, shown;
};

// Splits cents into whole and fraction; the loop puts a space before each digit that starts a
// group of three counted from the right. Example: 123456789 cents gives whole "1234567" of size 7,
// spaces before indexes 1 and 4, so shown is "1 234 567,89" and held "1234567,89".
Amount amount(qint64 cents)
{
    const QString whole = QString::number(cents / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u' ';
        grouped += whole[i];
    }
    // Padded to two digits, so 5 cents gives ",05" and not ",5".
    const QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return {whole + u',' + fraction, grouped + u',' + fraction};
}

// Columns are named 1-based as on the printed form and stored 0-based; columns not named are left
// untouched.
F3Columns f3(std::initializer_list<std::pair<int, QString>> values)
{
    F3Columns columns;
    for (const auto &[column, value] : values)
        columns[column - 1] = value;
    return columns;
}

// The act header every form prints; the checks look for the customer's name in F5 and the
// contractor's name in F3.
ExcelAktInfoRec sampleAct()
{
    ExcelAktInfoRec info;
    info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа №3 на 600 ученических мест";
    info.ObjectKod = "7", info.ObjectNum = "2", info.ObjectName = "Корпус А";
    info.SmetaKod = "30", info.SmetaNum = "1", info.SmetaName = "Земляные работы и фундаменты";
    info.AktKod = "41", info.AktNum = "3", info.AktName = "Земляные работы и фундаменты - МАРТ 2026";
    info.Dog.DogNum = "15", info.Dog.DogDate = "01.02.2026", info.Dog.StroykaName = "Школа на 600 мест";
    info.OrganZak.Name = "Хокимият Мирабадского района";
    info.OrganGen.Name = "ООО Курувчи Инвест";
    return info;
}

// What must be read back from a form's PDF.
struct Expected
{
    QStringList phrases; // each word of each is found
    QStringList amounts; // each as shown, whole
    // Upper bound on the PDF's page count; at least one page is always required.
    int maxPages;
    QString everyPage; // a heading repeated on every page
};

// kind selects the result file name and, through the orientation check, whether the page must be
// landscape.
struct FormCase
{
    const char *form;
    int kind;
    std::function<Expected(const QString &file, const ExcelAktInfoRec &info, const QString &work, UserInteraction &ui)>
        write;
};

// The one long form: a section heading, then 50 work rows each followed by a resource row, then
// two total rows. Work amounts are 1 234 567,89 plus 10,11 per row, so every one is over a
// million, and all 100 row amounts must appear whole.
Expected writeF5(const QString &file, const ExcelAktInfoRec &info, const QString &work, UserInteraction &ui)
{
    // A hundred rows of three lines or so: about a dozen rows a page across A4.
    Expected e{{LongWork, LongResource, info.OrganZak.Name}, {}, 10, QStringLiteral("Наименование работ и затрат")};
    TResultDocF5 doc(file, info, work, ui);
    doc.Print_F5("", "", "РАЗДЕЛ 1. ЗЕМЛЯНЫЕ РАБОТЫ", "", "", "", "", "", 0);
    for (int i = 1; i <= 50; ++i) {
        const Amount work = amount(123456789 + qint64(i) * 1011);
        const Amount resource = amount(2345678 + i);
        doc.Print_F5(QString::number(i), "E1-1-" + QString::number(i), LongWork, "1000 М3", "", "2,5", "493827,16",
                     work.held, 3);
        doc.Print_F5(QStringLiteral("%1.1").arg(i), "021953", LongResource, "ЧЕЛ.-Ч", "202,14", "460,8792",
                     "12500", resource.held, 1);
        // Only the shown forms are expected in the PDF; the held forms are what was written.
        e.amounts << work.shown << resource.shown;
    }
    // Gives whole part 9876543210, shown as "9 876 543 210,12".
    const Amount total = amount(987654321012);
    doc.Print_F5("", "", "ВСЕГО ЗАТРАТ:", "", "", "", "", "", 2);
    doc.Print_F5("", "", "ИТОГО", "СУМ", "", "", "", total.held, 2);
    doc.SaveAndClose();
    e.amounts << total.shown;
    return e;
}

// The first value, 2784455394488 cents, is shown as "27 844 553 944,88"; all five amounts are
// expected, on a single page.
Expected writeF3(const QString &file, const ExcelAktInfoRec &info, const QString &work, UserInteraction &ui)
{
    // Totals of 13 digits; the amount in words longer than a line of the page.
    const Amount value = amount(2784455394488), done = amount(1392227697244), month = amount(835336618346);
    const Amount vat = amount(100240394201), pay = amount(935577012547);
    const QString words = QStringLiteral("Девять миллиардов триста пятьдесят пять миллионов семьсот семьдесят тысяч "
                                         "сто двадцать пять сум 00 тийин, в том числе НДС сто миллиардов двести "
                                         "сорок миллионов триста девяносто четыре тысячи два сума");
    TResultDocF3 doc(file, info, work, ui);
    doc.Print_AktF3(f3({{1, "1"}, {2, LongWork}, {3, "СУМ"}, {6, value.held}, {7, value.held}, {9, "0,05"},
                        {10, done.held}, {12, "0,05"}, {13, done.held}, {15, "0,0125"}, {16, month.held}}),
                    3);
    doc.Print_AktF3(f3({{2, "ИТОГО"}, {10, done.held}, {13, done.held}, {16, month.held}}), 2);
    // A row with no column filled, between the month total and the VAT row.
    doc.Print_AktF3(f3({}), 0);
    doc.Print_AktF3(f3({{2, "НДС 12%"}, {16, vat.held}}), 2);
    doc.Print_AktF3(f3({{2, "ВСЕГО"}, {16, pay.held}}), 2);
    doc.Print_Summa(words);
    doc.SaveAndClose();
    return {{LongWork, words, info.OrganGen.Name, QStringLiteral("СЧЕТ-ФАКТУРА")},
            {value.shown, done.shown, month.shown, vat.shown, pay.shown},
            1,
            {}};
}

// The estimate amount 250 000 000,00 is the widest figure of this form.
Expected writeMat(const QString &file, const ExcelAktInfoRec &info, const QString &work, UserInteraction &ui)
{
    const Amount estimate = amount(25000000000), done = amount(1104000055), price = amount(11040000);
    TResultDocMatF3 doc(file, info, work, ui);
    doc.Print_MatF3(f3({{2, "ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ"}}), 0);
    doc.Print_MatF3(f3({{1, "1"}, {2, LongMaterial}, {3, "ШТ"}, {4, "200000"}, {5, "200000"}, {6, estimate.held},
                        {7, estimate.held}, {8, "100"}, {9, price.held}, {10, done.held}, {11, "100"},
                        {12, price.held}, {13, done.held}, {14, "100"}, {15, price.held}, {16, done.held}}),
                    3);
    doc.Print_MatF3(f3({{2, "ИТОГО"}, {6, estimate.held}, {7, estimate.held}, {10, done.held}, {13, done.held},
                        {16, done.held}}),
                    2);
    doc.SaveAndClose();
    return {{LongMaterial, QStringLiteral("СПРАВКА О РАСХОДЕ МАТЕРИАЛОВ")}, {estimate.shown, done.shown, price.shown}, 1,
            {}};
}

// One machine row with its price and sum, then a total row; the machine name must wrap without
// losing a word.
Expected writeMex(const QString &file, const ExcelAktInfoRec &info, const QString &work, UserInteraction &ui)
{
    const QString machine = QStringLiteral("КРАН НА АВТОМОБИЛЬНОМ ХОДУ ПРИ РАБОТЕ НА ДРУГИХ ВИДАХ СТРОИТЕЛЬСТВА, "
                                           "ГРУЗОПОДЪЕМНОСТЬ 14 Т");
    const Amount price = amount(32332500), sum = amount(1469938914);
    TResultDocMex doc(file, info, work, ui);
    doc.Print_Mex("1", "030114", machine, "45,4632", "", "", price.held, sum.held, 3);
    doc.Print_Mex("", "", "ИТОГО", "45,4632", "", "", "", sum.held, 2);
    doc.SaveAndClose();
    return {{machine}, {price.shown, sum.shown}, 1, {}};
}

// The labour figure has four decimals and is expected exactly as written, with no grouping.
Expected writeTrud(const QString &file, const ExcelAktInfoRec &info, const QString &work, UserInteraction &ui)
{
    TResultDocTrud doc(file, info, work, ui);
    doc.Print_Trud("", info.ObjectName, "", "", "", 3);
    doc.Print_Trud("1", LongWork, "1234567,8912", "", "", 1);
    doc.Print_Trud("", "ВСЕГО ПО СТРОЙКЕ", "1234567,8912", "", "", 2);
    doc.SaveAndClose();
    return {{LongWork, QStringLiteral("СВОДНАЯ ВЕДОМОСТЬ ЗАТРАТ ТРУДА РАБОЧИХ")}, {QStringLiteral("1234567,8912")}, 1, {}};
}

// pdftotext writes UTF-8 to standard output ("-"); no-break and narrow no-break spaces become
// plain spaces so that grouped amounts compare with Amount::shown.
QString pdfText(const QString &pdf)
{
    const ProcessRun run = runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                     pdf, QStringLiteral("-")});
    QString text = run.out;
    return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

// Pages and whether they lie across.
std::pair<int, bool> pdfPages(const QString &pdf)
{
    // Takes the page count and the first page's width and height from pdfinfo; landscape means
    // width greater than height. A line that is not found gives 0 pages and false.
    const QString info = runProcess(QStringLiteral("pdfinfo"), {pdf}).out;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(info);
    return {pages.captured(1).toInt(), size.captured(1).toDouble() > size.captured(2).toDouble()};
}

} // namespace

// Each form, with long names and amounts over a million, made into a PDF by
// LibreOffice as the PDF button and `report --pdf` make it, all in one run, and read
// back: every word and every whole amount is there, nothing is "###", no template
// text is left, and the pages are as many as the layout needs.
TEST(FormPdf, EveryFormReadsBackWhole)
{
    for (const char *tool : {"soffice", "pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed: scripts/install-deps installs it";

    const FormCase forms[] = {
        {"F5", ReportF5, writeF5}, {"F3", ReportF3, writeF3},     {"MAT", ReportMat, writeMat},
        {"MEX", ReportMex, writeMex}, {"TRUD", ReportTrud, writeTrud},
    };
    TempFolder work;
    // The templates go under EXCEL in the temporary folder, which the write functions receive as
    // their work folder.
    ReportTemplates::install(work.file("EXCEL"));
    ScriptedInteraction ui;
    const ExcelAktInfoRec info = sampleAct();
    QStringList files;
    std::vector<Expected> expected;
    for (const FormCase &form : forms) {
        // The name is derived from the act and the kind, so each form gets its own file under
        // RESULT.
        files << GetResultFileName(work.file("RESULT"), info, form.kind);
        expected.push_back(form.write(files.last(), info, work.path(), ui));
    }

    // One conversion for all files; it must return one PDF per file in the same order, and show no
    // message through ui.
    const QStringList pdfs = WriteFormPdfs(files, ui);
    ASSERT_EQ(pdfs.size(), files.size());
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().join(u'\n').toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(forms[i].form);
        const QString pdf = pdfs[qsizetype(i)];
        EXPECT_EQ(pdf, FormPdfPath(files[qsizetype(i)]));
        const QString text = pdfText(pdf);
        // simplified joins lines, so words wrapped across lines still match; amounts are searched
        // in the raw text, so a grouped amount must stay on one line.
        const QString words = text.simplified();
        for (const QString &phrase : expected[i].phrases)
            for (const QString &word : phrase.split(QRegularExpression(QStringLiteral("[ -]+")), Qt::SkipEmptyParts))
                EXPECT_TRUE(words.contains(word)) << word.toStdString() << " of " << phrase.toStdString();
        for (const QString &shown : expected[i].amounts)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
        // "###" would be a number shown too wide for its cell; a MIME-Version header or a $NAME$
        // field would be template or file text left in the output.
        EXPECT_FALSE(text.contains(QLatin1String("###")));
        EXPECT_FALSE(text.contains(QLatin1String("MIME-Version")));
        EXPECT_FALSE(QRegularExpression(QStringLiteral(R"(\$[A-Z0-9_]+\$)")).match(text).hasMatch());
        const auto [pages, across] = pdfPages(pdf);
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, expected[i].maxPages);
        // Only MEX and TRUD are portrait; the other three forms must come out landscape.
        EXPECT_EQ(across, forms[i].kind != ReportMex && forms[i].kind != ReportTrud); // the templates' orientation
        if (!expected[i].everyPage.isEmpty()) {
            // The count must equal the page count exactly, so a heading printed only on the first
            // page, or twice on one page, fails.
            EXPECT_GT(pages, 1);
            EXPECT_EQ(text.count(expected[i].everyPage), pages); // the headings repeat on each page
        }
    }
}
