#pragma once

#include "reports/ExcelClass.h"

#include <array>

// The five printed forms over the template engine. Each constructor takes the full
// path of its result file (GetResultFileName), the header data and the working
// folder of the templates; it throws ReportFileError when the report cannot be made.
// Row methods take the row's cell texts and its kind (0 section, 1 resource,
// 2 and 5 to 15 totals, 3 table; see StandardBlockOfKind).

// The sixteen columns of an F3 or materials row, column 1 at index 0:
// N, Name, EdIsm, RashodNorm, Rashod, Price, st7 to st15, Summa.
using F3Columns = std::array<QString, 16>;

// Act F3 with its invoice.
class TResultDocF3 : public TResultDoc
{
public:
    TResultDocF3(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir, UserInteraction &ui);
    void Print_AktF3(const F3Columns &columns, int FontType);
    // The amount to pay in words, into $SF_SUMMA$.
    void Print_Summa(const QString &Summa);
};

// Form F5: work rows, their resources, totals by category.
class TResultDocF5 : public TResultDoc
{
public:
    TResultDocF5(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir, UserInteraction &ui);
    void Print_F5(const QString &N, const QString &KodE, const QString &Name, const QString &EdIsm,
                  const QString &RashodNorm, const QString &Rashod, const QString &Price, const QString &Summa,
                  int RowType);
};

// The materials statement of one act.
class TResultDocMatF3 : public TResultDoc
{
public:
    TResultDocMatF3(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir, UserInteraction &ui);
    void Print_MatF3(const F3Columns &columns, int FontType);
};

// The machines statement of one act; kind 1 makes no row here.
class TResultDocMex : public TResultDoc
{
public:
    TResultDocMex(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir, UserInteraction &ui);
    void Print_Mex(const QString &N, const QString &KodR, const QString &Name, const QString &Rashod,
                   const QString &st1, const QString &st2, const QString &Price, const QString &Summa, int RowType);
};

// The labour summary of a project.
class TResultDocTrud : public TResultDoc
{
public:
    TResultDocTrud(const QString &stFile, const ExcelAktInfoRec &recInfo, const QString &workDir, UserInteraction &ui);
    void Print_Trud(const QString &N, const QString &Name, const QString &Rashod, const QString &Price,
                    const QString &Summa, int RowType);
};
