#include "reports/TrudReport.h"

#include "calc/ItogStore.h"
#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "reports/ExcelDoc.h"
#include "reports/ReportText.h"
#include "reports/ResultFiles.h"

using namespace nakop;

namespace {

struct SmetaOfObekt
{
    int kod = 0;
    QString name;
};

struct ObektEntry
{
    QString name;
    std::vector<SmetaOfObekt> smetas;
};

// The project's objects by number, each with its estimates by number.
std::vector<ObektEntry> readObekts(db::Connection &work)
{
    std::vector<ObektEntry> obekts;
    db::Cursor c = work.query(QStringLiteral("SELECT O.KOD, O.NAME, S.KOD, S.NAME FROM AKT_OBEKT O "
                                             "LEFT JOIN AKT_SMETA S ON S.KOD_AKT_OBEKT = O.KOD "
                                             "ORDER BY O.NUM, O.KOD, S.NUM, S.KOD"));
    int lastObekt = 0;
    while (c.next()) {
        const int kodObekt = key(c, 0);
        if (obekts.empty() || kodObekt != lastObekt) {
            obekts.push_back({text(c, 1), {}});
            lastObekt = kodObekt;
        }
        if (!c.isNull(2))
            obekts.back().smetas.push_back({key(c, 2), text(c, 3)});
    }
    return obekts;
}

} // namespace

QString CountSvodTrud(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                      int kodAktMonth)
{
    const QString file = GetResultFileName(place.resultDir, info, ReportTrud);
    TResultDocTrud doc(file, info, place.workDir, place.ui);
    double stroyka = 0;
    for (const ObektEntry &obekt : readObekts(work)) {
        doc.Print_Trud({}, obekt.name, {}, {}, {}, 3);
        double sum = 0;
        int n = 0;
        for (const SmetaOfObekt &smeta : obekt.smetas) {
            const double trud = GetItogToMonth(work, smeta.kod, kodAktMonth).last.Trud;
            doc.Print_Trud(QString::number(++n), smeta.name, ShareText(trud), {}, {}, 1);
            sum += trud;
        }
        doc.Print_Trud({}, QStringLiteral("ИТОГО"), ShareText(sum), {}, {}, 2);
        stroyka += sum;
    }
    doc.Print_Trud({}, QStringLiteral("ВСЕГО ПО СТРОЙКЕ"), ShareText(stroyka), {}, {}, 2);
    doc.SaveAndClose();
    return file;
}
