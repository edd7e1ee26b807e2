/*
 * Builds the demo estimates end to end. It connects the normative base named by the folder's
 * settings and writes two sample workbooks drawn from the demo base content. It then records one
 * project, one object and two SMETA rows and commits them. Only after that does each estimate get
 * loaded from its workbook and processed. Because the workbooks are written first and the rows
 * committed before the loads begin, each load finds both its file and its estimate row.
 */
#include "estimates/DemoSmeta.h"
#include "store/KamdorNormBase.h"

#include "estimates/LoadedSmetaStore.h"
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaProcessing.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/NormBaseError.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/workbook/ExcelToGrid.h"

#include <QDir>

namespace {

// Turns the failure text of connectKamdorNormBase into a NormBaseError; an empty text means
// success. The caller therefore gets an exception instead of having to check a string.
void connectNormBase(TfmDMBaseNorm &norm, const QString &workDir)
{
    const QString failure = connectKamdorNormBase(norm, workDir);
    if (!failure.isEmpty())
        throw NormBaseError(failure);
}

// Takes the key from the named generator and puts it in front of params. So the SQL's first
// placeholder must be KOD. Returns the key so child rows can refer to it.
int64_t insertRow(db::Connection &smeta, const char *generator, const QString &sql, std::vector<db::Value> params)
{
    const int64_t kod = smeta.nextId(QString::fromLatin1(generator));
    params.insert(params.begin(), kod);
    smeta.execute(sql, params);
    return kod;
}

// Reads, recognises, stores and processes one workbook, as the commands do.
void loadAndProcess(db::Connection &smeta, const TfmDMBaseNorm &norm, int kod, const QString &name, const QString &file,
                    SmetaLayout layout, UserInteraction &ui)
{
    workbook::ExcelToGrid reader;
    reader.ReadToGrid(file, QString(), ui);
    StoreLoadedSmeta(smeta, kod, name, ParseSmeta(reader.sgExcel(), layout), layout, ui);
    ProcessSmeta(smeta, norm, kod, ui);
}

} // namespace

namespace DemoSmeta {

QString plainWorkbookName()
{
    return QStringLiteral("Пример сметы.xlsx");
}

QString preparedWorkbookName()
{
    return QStringLiteral("Пример сметы для Kamdor.xlsx");
}

void addDemoSmetas(const QString &workDir, db::Connection &smeta, UserInteraction &ui)
{
    TfmDMBaseNorm norm;
    connectNormBase(norm, workDir);
    // The content the sample lines are drawn from. Processing later matches those lines against
    // the connected base norm.
    const NormBaseContent base = DemoNormBase::make(DemoNormBase::Size{});

    struct Sample
    {
        QString num, smetaName, file;
        SmetaLayout layout;
        SampleSmetaSize size;
    };
    // Each size reads as {items, firstRate, materialEvery}. The plain sample has 24 items from
    // rate 0, with no rate offset and every 6th item a material. The prepared one has 30 items
    // starting at rate 24, with every 5th item a material.
    const Sample samples[] = {
        {QStringLiteral("02-01-01"), QStringLiteral("Земляные работы и фундаменты"), plainWorkbookName(), SmetaLayout::Plain, {24, 0, 6}},
        {QStringLiteral("02-01-02"), QStringLiteral("Стены, кровля и отделка"), preparedWorkbookName(), SmetaLayout::Prepared, {30, 24, 5}},
    };
    for (const Sample &s : samples) {
        // The writer reports failures as std::runtime_error; they are rethrown as AppError so the
        // caller sees one error type.
        try {
            WriteSmetaWorkbook(QDir(workDir).filePath(s.file), s.smetaName, SampleSmeta(base, s.size), s.layout);
        } catch (const std::runtime_error &e) {
            throw AppError(QString::fromStdString(e.what()));
        }
    }

    const int64_t stroyka = insertRow(smeta, "GEN_STROYKA_ID", QStringLiteral("INSERT INTO STROYKA (KOD, NUM, NAME) VALUES (?, ?, ?)"),
                                      {QStringLiteral("01/26"), QStringLiteral("Пример: сметы, загруженные из книг Excel")});
    const int64_t obekt = insertRow(smeta, "GEN_OBEKT_ID",
                                    QStringLiteral("INSERT INTO OBEKT (KOD, KOD_STROYKA, NAME) VALUES (?, ?, ?)"),
                                    {stroyka, QStringLiteral("Административное здание")});
    // Keys are narrowed to int, the type the load and processing functions take for an estimate.
    std::vector<int> estimates;
    for (const Sample &s : samples)
        estimates.push_back(int(insertRow(smeta, "GEN_SMETA_ID",
                                          QStringLiteral("INSERT INTO SMETA (KOD, KOD_OBEKT, NUM, NAME, STATUS) VALUES (?, ?, ?, ?, 0)"),
                                          {obekt, s.num, s.smetaName})));
    smeta.commit();
    // estimates[i] belongs to samples[i], because both were filled in the same order.
    for (size_t i = 0; i < estimates.size(); ++i)
        loadAndProcess(smeta, norm, estimates[i], samples[i].smetaName, QDir(workDir).filePath(samples[i].file),
                       samples[i].layout, ui);
}

} // namespace DemoSmeta
