#pragma once

#include "MonthFixture.h"
#include "ReportFile.h"
#include "ScopedRegionalFormat.h"
#include "calc/ItogStore.h"
#include "reports/ExcelAktInfo.h"
#include "reports/ReportPlace.h"
#include "reports/ReportTemplates.h"

#include <cmath>

// An acts database with the shipped templates in its working folder, for the printed forms.
class ReportFixture : public MonthFixture
{
protected:
    ReportFixture()
    {
        ReportTemplates::install(folder.file(QStringLiteral("EXCEL")));
        info.StrKod = QStringLiteral("1");
        info.StrName = QStringLiteral("Школа");
        info.ObjectKod = QStringLiteral("1");
        info.ObjectName = QStringLiteral("Корпус");
        info.SmetaKod = QString::number(smeta);
        info.SmetaName = QStringLiteral("Смета");
        info.AktNum = QStringLiteral("1");
    }

    ReportPlace place() { return {folder.path(), folder.file(QStringLiteral("RESULT")), ui}; }

    // The rows a report wrote: those after the table heading (the row holding
    // `headingCell`) up to the blank row before the signatures. A row is its cell texts
    // joined by "|" without the empty cells at its end, so a separator is "".
    static QStringList body(const QString &path, const QString &headingCell)
    {
        const ReportFile file(path);
        const int from = file.rowWith(headingCell) + 1;
        int to = int(file.rows().size());
        for (int r = from; r < to; ++r) {
            if (file.texts(r).value(0).startsWith(QStringLiteral("Составил"))) {
                to = r - 1;
                break;
            }
        }
        QStringList rows;
        for (int r = from; r < to; ++r) {
            QStringList cells = file.texts(r);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // A totals row of an act written directly.
    void itog(int akt, int razdel, int tip, const ItogType &t)
    {
        const auto money = [](Money m) { return m.toDecimal(); };
        work->execute(QStringLiteral("INSERT INTO ITOG_NAKOP (KOD, KOD_AKT, KOD_RAZDEL, TIP_ITOG, SUMMA, ZP, MASH, MAT, "
                                     "OBO, TRANSP, PER, SKLAD, TRUD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {int32_t(work->nextId(QStringLiteral("GEN_ITOG_NAKOP_ID"))), int32_t(akt), int32_t(razdel),
                       int32_t(tip), money(t.Summa), money(t.Zp), money(t.Mash), money(t.Mat), money(t.Obo),
                       money(t.Transp), money(t.Per), money(t.Sklad),
                       db::Decimal{std::llround(t.Trud * 10000), 4}});
        work->commit();
    }

    static Money m(double value) { return Money::fromDouble(value); }

    ScopedRegionalFormat comma{u','};
    ExcelAktInfoRec info;
};
