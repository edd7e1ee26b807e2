/*
 * Builds the five printed forms (act F3, materials statement, F5, machines, labour) on top of the
 * TResultDoc template engine. Each constructor passes the base its template path, two caption
 * texts, an error text, the result file and a list of header placeholders paired with HTML-encoded
 * values. Each row method maps its row kind through StandardBlockOfKind to a block (section,
 * resource, table or totals), fills that block's placeholders in a RowValues and hands both to
 * appendRow. Placeholders are named by block letter and column, such as R_4, T_6 or I_8. Text
 * cells pass through all() or raw(), and numeric cells pass through number() with an encoder. The
 * F3 reports print all their rows, then call Print_Summa, then SaveAndClose.
 */
#include "reports/ExcelDoc.h"

#include "common/RegionalFormat.h"
#include "common/money/Money.h"
#include "reports/HtmlCodes.h"

#include <QDate>

namespace {

// The two error texts differ only in the final exclamation mark. The F3 and materials forms use
// FolderErrorF3, and F5, machines and labour use FolderError.
const QString FolderError = QStringLiteral("Ошибка создания файла");
const QString FolderErrorF3 = QStringLiteral("Ошибка создания файла!");

// Builds a placeholder name from a block letter and a column number, e.g. name("T", 6) gives
// "T_6".
QString name(const char *letter, int column)
{
    return QLatin1String(letter) + u'_' + QString::number(column);
}

// The current date in the regional format. The invoice date and the period start and end all
// receive this same value.
QString today()
{
    return RegionalFormat::current().dateToText(QDate::currentDate());
}

// Every header value goes through CodeAllToHtml. The invoice number is fixed at "1". The contract
// field joins the contract number and date with " ОТ ", and the contract sum is rendered through
// Money from its decimal value.
TResultDoc::Headers f3Headers(const ExcelAktInfoRec &info)
{
    const auto all = [](const char *placeholder, const QString &value) {
        return std::pair{QString::fromLatin1(placeholder), CodeAllToHtml(value)};
    };
    const OrganInfoRec &zak = info.OrganZak;
    const OrganInfoRec &gen = info.OrganGen;
    return {all("SF_NUM", QStringLiteral("1")),
            all("SF_DATE", today()),
            all("SF_DATE_B", today()),
            all("SF_DATE_E", today()),
            all("SF_DOGOVOR", info.Dog.DogNum + QStringLiteral(" ОТ ") + info.Dog.DogDate),
            all("SF_DOG_SUM", Money::fromDecimal(info.Dog.Summa).toText()),
            all("SF_OBEKT", info.Dog.StroykaName),
            all("ZAK_NAME", zak.Name),
            all("ZAK_ADRES", zak.Adres),
            all("ZAK_TELEFON", zak.Telefon),
            all("ZAK_RS", zak.RS),
            all("ZAK_BANK", zak.Bank),
            all("ZAK_MFO", zak.MFO),
            all("ZAK_INN", zak.INN),
            all("ZAK_OKONX", zak.OKONX),
            all("ZAK_NDS_INN", zak.NDS_INN),
            all("GEN_NAME", gen.Name),
            all("GEN_ADRES", gen.Adres),
            all("GEN_TELEFON", gen.Telefon),
            all("GEN_RS", gen.RS),
            all("GEN_BANK", gen.Bank),
            all("GEN_MFO", gen.MFO),
            all("GEN_INN", gen.INN),
            all("GEN_OKONX", gen.OKONX),
            all("GEN_NDS_INN", gen.NDS_INN),
            all("FIO_GEN_R", gen.fioRukovod),
            all("FIO_GEN_B", gen.fioBuhgalter),
            all("FIO_ZAK_R", zak.fioRukovod),
            all("FIO_ZAK_B", zak.fioBuhgalter)};
}

// The header of F5, machines and labour.
TResultDoc::Headers actHeaders(const ExcelAktInfoRec &info)
{
    const auto all = [](const char *placeholder, const QString &value) {
        return std::pair{QString::fromLatin1(placeholder), CodeAllToHtml(value)};
    };
    // Nine placeholders shared by F5, machines and labour, each encoded with CodeAllToHtml.
    return {all("ZAK_NAME", info.OrganZak.Name), all("GEN_NAME", info.OrganGen.Name), all("STR_NAME", info.StrName),
            all("OB_NAME", info.ObjectName),     all("AKT_NUM", info.AktNum),         all("AKT_MONTH", info.AktName),
            all("SM_NAME", info.SmetaName),      all("FIO_1", info.FioSostavil),      all("FIO_2", info.FioProveril)};
}

// The rows of F3 and of the materials statement differ in their encoders and in the
// table row's columns 4 and 5 (texts in F3, numbers in the statement).
RowValues f3Row(const F3Columns &col, int kind, QString (*shown)(const QString &), bool tableQuantityAsText)
{
    RowValues row;
    // Form columns count from 1 and F3Columns indexes from 0, hence col[c - 1]. For example,
    // numbers("R", 4, 16) fills R_4 to R_16 from col[3] to col[15].
    const auto numbers = [&](const char *letter, int from, int to) {
        for (int c = from; c <= to; ++c)
            row.number(name(letter, c), col[c - 1], shown);
    };
    switch (StandardBlockOfKind(kind)) {
    case RowBlock::Razdel:
        // A section row shows only column 2, the name, passed through the caller's encoder. Column
        // 1 is not used here.
        row.raw(QStringLiteral("RAZDEL_NAME"), shown(col[1]));
        break;
    case RowBlock::Resurs:
        // Column 1, the number, is passed raw. Columns 2 and 3, the name and unit, go through
        // all().
        row.raw(name("R", 1), col[0]).all(name("R", 2), col[1]).all(name("R", 3), col[2]);
        numbers("R", 4, 16);
        break;
    case RowBlock::Table:
        row.raw(name("T", 1), col[0]).all(name("T", 2), col[1]).all(name("T", 3), col[2]);
        // True for act F3 (Print_AktF3) and false for the materials statement. In F3, columns 4
        // and 5 carry quantity texts such as shares, rather than numbers.
        if (tableQuantityAsText) {
            row.all(name("T", 4), col[3]).all(name("T", 5), col[4]);
            numbers("T", 6, 16);
        } else {
            numbers("T", 4, 16);
        }
        break;
    case RowBlock::Itog:
        row.all(QStringLiteral("ITOG_NAME"), col[1]);
        // The columns 3, 4, 5, 8, 9, 11, 12, 14 and 15 are blanked explicitly. Only 6, 7, 10, 13
        // and 16 are numbers, which are the money columns that f3rows fills in totals and
        // surcharge rows.
        for (int c : {3, 4, 5, 8, 9, 11, 12, 14, 15})
            row.raw(name("I", c), QString());
        for (int c : {6, 7, 10, 13, 16})
            row.number(name("I", c), col[c - 1], shown);
        break;
    case RowBlock::None:
        break;
    }
    return row;
}

} // namespace

TResultDocF3::TResultDocF3(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir,
                           UserInteraction &ui)
    : TResultDoc({QStringLiteral("EXCEL/Ф3.xls"), QStringLiteral("АКТ"), QStringLiteral("Ф3"), FolderErrorF3},
                 workDir, stFile, recInfo, ui, f3Headers(recInfo))
{
}

void TResultDocF3::Print_AktF3(const F3Columns &columns, int FontType)
{
    // F3 encodes its numbers and section names with CodeCyrToHtml, while the materials statement
    // uses CodeAllToHtml for the same cells.
    appendRow(StandardBlockOfKind(FontType), f3Row(columns, FontType, CodeCyrToHtml, true));
}

void TResultDocF3::Print_Summa(const QString &Summa)
{
    // The header is replaced after construction, so the amount in words can be set once every row
    // has been computed.
    replaceHeader(QStringLiteral("SF_SUMMA"), CodeAllToHtml(Summa));
}

TResultDocMatF3::TResultDocMatF3(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir,
                                 UserInteraction &ui)
    : TResultDoc({QStringLiteral("EXCEL/Ф3_мат.xls"), QStringLiteral("МАТЕРИАЛЫ"), QStringLiteral("МАТ"), FolderErrorF3},
                 workDir, stFile, recInfo, ui, {{QStringLiteral("STR_NAME"), CodeAllToHtml(recInfo.StrName)}})
{
}

void TResultDocMatF3::Print_MatF3(const F3Columns &columns, int FontType)
{
    appendRow(StandardBlockOfKind(FontType), f3Row(columns, FontType, CodeAllToHtml, false));
}

TResultDocF5::TResultDocF5(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir,
                           UserInteraction &ui)
    : TResultDoc({QStringLiteral("Excel/Ф5.xls"), QStringLiteral("АКТ"), QStringLiteral("Ф5"), FolderError},
                 workDir, stFile, recInfo, ui, actHeaders(recInfo))
{
}

// Resource rows fill R_1 to R_8 with all eight values. Table rows leave T_5 empty, and F5Report
// passes an empty norm for them. Totals rows write the quantities and price as text and only the
// sum as a number.
void TResultDocF5::Print_F5(const QString &N, const QString &KodE, const QString &Name, const QString &EdIsm,
                            const QString &RashodNorm, const QString &Rashod, const QString &Price,
                            const QString &Summa, int RowType)
{
    RowValues row;
    const RowBlock block = StandardBlockOfKind(RowType);
    switch (block) {
    case RowBlock::Razdel:
        row.all(QStringLiteral("RAZDEL_NAME"), Name);
        break;
    case RowBlock::Resurs:
        row.raw(name("R", 1), N).all(name("R", 2), KodE).all(name("R", 3), Name).all(name("R", 4), EdIsm);
        row.number(name("R", 5), RashodNorm, CodeAllToHtml).number(name("R", 6), Rashod, CodeAllToHtml);
        row.number(name("R", 7), Price, CodeAllToHtml).number(name("R", 8), Summa, CodeAllToHtml);
        break;
    case RowBlock::Table:
        // Unlike the resource and totals rows, the table row encodes its number column through
        // all() rather than passing it raw.
        row.all(name("T", 1), N).all(name("T", 2), KodE).all(name("T", 3), Name).all(name("T", 4), EdIsm);
        row.number(name("T", 6), Rashod, CodeAllToHtml).number(name("T", 7), Price, CodeAllToHtml);
        row.number(name("T", 8), Summa, CodeAllToHtml);
        break;
    case RowBlock::Itog:
        row.raw(name("I", 1), N).all(name("I", 2), KodE).all(name("I", 3), Name).all(name("I", 4), EdIsm);
        row.all(name("I", 5), RashodNorm).all(name("I", 6), Rashod).all(name("I", 7), Price);
        row.number(name("I", 8), Summa, CodeAllToHtml);
        break;
    case RowBlock::None:
        break;
    }
    appendRow(block, row);
}

TResultDocMex::TResultDocMex(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir,
                             UserInteraction &ui)
    : TResultDoc({QStringLiteral("Excel/Мех.xls"), QStringLiteral("АКТ"), QStringLiteral("Мех"), FolderError},
                 workDir, stFile, recInfo, ui, actHeaders(recInfo))
{
}

void TResultDocMex::Print_Mex(const QString &N, const QString &KodR, const QString &Name, const QString &Rashod,
                              const QString &st1, const QString &st2, const QString &Price, const QString &Summa,
                              int RowType)
{
    RowValues row;
    // Kind 1 is forced to None before the switch. Resource rows therefore fill no values, although
    // appendRow is still called with the None block and an empty row.
    const RowBlock block = RowType == 1 ? RowBlock::None : StandardBlockOfKind(RowType);
    switch (block) {
    case RowBlock::Razdel:
        row.all(QStringLiteral("RAZDEL_NAME"), Name);
        break;
    case RowBlock::Table:
        row.all(name("T", 1), N).all(name("T", 2), KodR).all(name("T", 3), Name);
        row.number(name("T", 4), Rashod, CodeAllToHtml).number(name("T", 5), st1, CodeAllToHtml);
        row.number(name("T", 6), st2, CodeAllToHtml).number(name("T", 7), Price, CodeAllToHtml);
        row.number(name("T", 8), Summa, CodeAllToHtml);
        break;
    case RowBlock::Itog:
        row.raw(name("I", 1), N).all(name("I", 2), KodR).all(name("I", 3), Name).all(name("I", 4), Rashod);
        row.all(name("I", 5), st1).all(name("I", 6), st2).all(name("I", 7), Price);
        row.number(name("I", 8), Summa, CodeAllToHtml);
        break;
    // Resurs is only reachable if some kind other than 1 maps to it. It fills nothing, the same as
    // None.
    case RowBlock::Resurs:
    case RowBlock::None:
        break;
    }
    appendRow(block, row);
}

TResultDocTrud::TResultDocTrud(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir,
                               UserInteraction &ui)
    : TResultDoc({QStringLiteral("Excel/Труд.xls"), QStringLiteral("АКТ"), QStringLiteral("Труд"), FolderError},
                 workDir, stFile, recInfo, ui, actHeaders(recInfo))
{
}

void TResultDocTrud::Print_Trud(const QString &N, const QString &Name, const QString &Rashod, const QString &Price,
                                const QString &Summa, int RowType)
{
    RowValues row;
    const RowBlock block = StandardBlockOfKind(RowType);
    // Rashod, Price and Summa go to columns 3, 4 and 5 of whichever block letter is given, so all
    // three blocks share one numeric layout.
    const auto numbers = [&](const char *letter) {
        row.number(name(letter, 3), Rashod, CodeAllToHtml).number(name(letter, 4), Price, CodeAllToHtml);
        row.number(name(letter, 5), Summa, CodeAllToHtml);
    };
    switch (block) {
    case RowBlock::Razdel:
        row.all(QStringLiteral("RAZDEL_NAME"), Name);
        break;
    case RowBlock::Resurs:
        row.raw(name("R", 1), N).all(name("R", 2), Name);
        numbers("R");
        break;
    case RowBlock::Table:
        row.all(name("T", 1), N).all(name("T", 2), Name);
        numbers("T");
        break;
    case RowBlock::Itog:
        // As in Print_F5, column 1 is raw for resource and totals rows but goes through all() in
        // table rows.
        row.raw(name("I", 1), N).all(name("I", 2), Name);
        numbers("I");
        break;
    case RowBlock::None:
        break;
    }
    appendRow(block, row);
}
