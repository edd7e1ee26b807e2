#pragma once

#include "StoreFixture.h"
#include "estimates/SheetPreview.h"
#include "estimates/SmetaCommands.h"
#include "estimates/SmetaParser.h"
#include "common/normbase/NormBaseWriter.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QStringList>

// Answers the preview from a script and counts how often it was shown.
class ScriptedPreview : public SheetPreview
{
public:
    bool ShowPreview(const workbook::SheetGrid &grid) override
    {
        ++shown;
        lastRows = grid.rowCount();
        return accept;
    }
    bool accept = true;
    int shown = 0;
    int lastRows = 0;
};

// A working folder with an estimate store opened by the data module, a normative
// base beside it, and helpers to write estimate workbooks and read back rows.
struct ImportStore : StoreFixture
{
    TfmDMBaseNorm norm;
    ScriptedPreview preview;

    ImportStore();
    db::Connection &smeta() { return *dm.ibdbSmeta(); }
    SmetaImportContext context() { return {smeta(), norm, ui, preview}; }

    // Writes the normative base of importNormBase() beside the store and connects it.
    void connectNormBase();

    // A new estimate in a new project and object; its key.
    int newSmeta(const QString &name);
    // The estimate written as a workbook in the temporary folder; its path.
    QString workbook(const QString &name, const ParsedSmeta &content, SmetaLayout layout);
    // Loads a workbook into the estimate through the command, answering every question with Yes.
    std::optional<int> load(int kod, const QString &file, SmetaLayout layout);

    // The rows of a query as tab-separated texts.
    QStringList rows(const QString &sql, const std::vector<db::Value> &params = {});
    // Every row of the estimate's tables, for comparing a state before and after.
    QStringList snapshot(int kod);
    int status(int kod);
};

// A normative base that tells look-ups apart:
// - rates Е1-1 (Cyrillic Е: KODV 05, TIP E, TIPBOOK 1) and E2-1 (Latin: 06, F, 2), and a
//   rate С101 (99, X) that a material code must not find;
// - material С101 (Cyrillic С: 13, M, 3), and a material Е1-1 (98, Y) that a rate code
//   must not find;
// - resources 021950 (00, T, 4) and 030101 (37, S, 5) in the resource view.
NormBaseContent importNormBase();

// Lines of a sample estimate, written in small letters where a sheet may have them.
LoadResRec sampleResource(int num, const QString &code, const QString &name, double norm, double consumption,
                          double price, const QString &kodv = {}, const QString &tip = {});
LoadItemRec sampleItem(int num, const QString &code, const QString &name, double kol, double price,
                       std::vector<LoadResRec> resources, const QString &kodv = {}, const QString &tip = {});
ParsedSmeta sampleSmeta(std::vector<LoadItemRec> items);
