#pragma once

#include "common/AppError.h"
#include "reports/ExcelAktInfo.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class QSaveFile;
class UserInteraction;

// A report cannot be made: its template cannot be read or its result file cannot be written.
class ReportFileError : public AppError
{
public:
    ReportFileError();
};

// The repeating parts of a template, each between its pair of comment markers.
enum class RowBlock { None, Razdel, Table, Resurs, Itog };

// The block of a row kind for every report but the machines statement:
// 0 section, 1 resource, 3 table, 2, 5, 6, 7, 9, 11 to 15 totals, any other no row.
RowBlock StandardBlockOfKind(int kind);

// The placeholder values of one row, by name without the dollar signs ("R_5").
class RowValues
{
public:
    struct Cell
    {
        QString shown;  // inserted as it stands
        QString number; // the x:num value of a numeric cell
        bool numeric = false;
    };

    RowValues &raw(const QString &name, const QString &value);
    RowValues &all(const QString &name, const QString &value); // through CodeAllToHtml
    RowValues &cyr(const QString &name, const QString &value); // through CodeCyrToHtml
    // A numeric cell: written right after its cell's opening tag (">$R_5$"), it gets
    // x:num and sdval with the value in full stops (and sdnum General when the tag has
    // no format for Calc), and shows the value through `shownCode`.
    RowValues &number(const QString &name, const QString &value, QString (*shownCode)(const QString &));

    const Cell *find(QStringView name) const;

private:
    RowValues &set(const QString &name, Cell cell);

    // A row has at most sixteen placeholders: a list is faster to search than a hash.
    QList<std::pair<QString, Cell>> m_cells;
};

// The template engine of every printed form. A report reads its template from the
// working folder, fills the header placeholders, cuts out the four blocks, makes each
// row from a copy of a block, and on SaveAndClose puts all rows at the place of the
// first block and writes the result in Windows-1251 with CR LF line breaks.
// The result replaces the old file only when it is complete: until then, and when
// writing fails, the old file stays as it was.
class TResultDoc
{
public:
    // What differs between the report classes.
    struct Form
    {
        QString templatePath;         // beneath the working folder, compared without regard to case
        QString title;                // $TITLE$
        QString sheetName;            // $SHEET_NAME$
        QString folderError;          // told when the result's folder cannot be made
    };
    using Headers = QList<std::pair<QString, QString>>; // placeholder name, value already encoded

    virtual ~TResultDoc();
    TResultDoc(const TResultDoc &) = delete;
    TResultDoc &operator=(const TResultDoc &) = delete;

    // Puts the rows in front of the first insertion marker and writes the file.
    // Throws ReportFileError when the file cannot be written.
    void SaveAndClose();

    // 1-based position of the first "<!--$BEGIN$-->", 0 when there is none.
    static int GetInsertPos(const QString &st);

protected:
    // Prepares the template of `form` from `workDir` with $TITLE$, $TITUL_NUM$,
    // $SHEET_NAME$ and then `headers` filled, and makes sure `stFile` can be written.
    // Throws ReportFileError; tells `form.folderError` when the folder cannot be made.
    TResultDoc(const Form &form, const QString &workDir, const QString &stFile, const ExcelAktInfoRec &info,
               UserInteraction &ui, const Headers &headers);

    // Appends a copy of the block with the row's placeholders filled in one
    // left-to-right pass, so a value holding a placeholder is never filled again.
    void appendRow(RowBlock block, const RowValues &values);
    // Replaces a header placeholder in the whole prepared text.
    void replaceHeader(const QString &name, const QString &value);

private:
    const QString &blockText(RowBlock block) const;
    void CorrectPattern();
    void GetDocRepeat(QString &stPattern);
    QString filled(const QString &block, const RowValues &values) const;

    QString stDocRazdel, stDocTable, stDocResurs, stDocItog;
    QString mPattern; // the template text with "\n" line breaks, later the whole output
    QString stTemp;   // the rows made so far
    std::unique_ptr<QSaveFile> fFile;
};

// The text of a template file: Windows-1251 unless it begins with a byte-order mark,
// every line break as "\n"; of a web archive its HTML page. Throws ReportFileError
// when it cannot be read.
QString ReadTemplateText(const QString &path);

// The full path of a file beneath a folder whose path is compared without regard to
// case ("Excel/Ф5.xls" finds EXCEL/ф5.XLS); the path as written when nothing matches.
QString FindWithoutCase(const QString &folder, const QString &relativePath);
