/*
 * Compares each rate of the arithmetic check with the norm base. BaseWalk takes a rate line and
 * looks it up according to its code class. When the base has the rate, BaseWalk compares the
 * resource lines that follow it and appends the base resources the estimate lacks. CheckWithBase
 * drives the walk over all lines and reports progress. It also turns an exception in one position
 * into an error naming that position's code. Each estimate row of the output remembers its input
 * index in mathRow.
 */
#include "checker/CheckBase.h"

#include "checker/CodeClass.h"
#include "checker/NormCodes.h"
#include "common/RegionalFormat.h"
#include "common/UserInteraction.h"
#include "common/normbase/NormBaseError.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QSet>

namespace verdix {

namespace {

// Norms are equal when they are the same number on the screen and in a workbook (15
// significant digits, as a spreadsheet keeps them): a norm the base holds with a step
// of binary noise (27,714000000000002 for 27,714) is not a difference.
bool sameNorm(double estimate, double base)
{
    return estimate == base || QString::number(estimate, 'g', 15) == QString::number(base, 'g', 15);
}

// These are the CodeClass results the walk treats as rates or materials. Lines of other classes
// are listed without a comparison.
constexpr int kRateClass = 1;
constexpr int kUnitRateClass = 6;
constexpr int kMaterialClass = 19;

// Copies only the estimate side of the line at index. The walk fills in the base side and the
// statuses afterwards.
CheckBaseRow estimateSide(const CheckMathTable &lines, int index)
{
    const CheckMathRow &line = lines[size_t(index)];
    CheckBaseRow row;
    row.mathRow = index;
    row.NUM = line.NUM;
    row.KODE = line.KODE;
    row.NAME = line.NAME;
    row.GAUGE = line.GAUGE;
    row.NORMA_R = line.NORMA_R;
    row.RASHOD = line.RASHOD;
    row.TIP = line.TIP;
    return row;
}

class BaseWalk
{
public:
    BaseWalk(const CheckMathTable &lines, const TfmDMBaseNorm &base, CheckBaseTable &out)
        : m_lines(lines), m_base(base), m_out(out)
    {
    }

    // Compares the rate at index and, when the base has it, the resource lines
    // that follow; returns the index of the next row to take.
    size_t rate(size_t index, QString &shownCode)
    {
        m_out.push_back(estimateSide(m_lines, int(index)));
        // The rate row is edited through its index rather than a reference, because resources()
        // appends more rows and the vector may reallocate.
        const size_t rateRow = m_out.size() - 1;
        const double quantity = m_lines[index].NORMA_R;
        QString code = m_lines[index].KODE;
        // Spaces and line breaks are stripped here for classifying. A rate is looked up by
        // normalising the original KODE again, while a material is looked up with this stripped
        // code.
        code.remove(u'\r').remove(u'\n').remove(u' ');
        const int codeClass = CodeClass(code);
        if (codeClass == kRateClass || codeClass == kUnitRateClass) {
            code = NormalizeRateCode(m_lines[index].KODE);
            // shownCode takes the normalised code, so an exception during the lookup is reported
            // with it.
            shownCode = code;
            const auto found = m_base.findRate(code);
            if (!found) {
                m_out[rateRow].KOD_OK = CheckBaseRow::NotInBase;
                return index + 1;
            }
            // A found rate's base norm is set to the estimate's own quantity with KOD_NORM
            // NormEqual, so rate rows never show a norm difference; only resources are compared.
            setBaseSide(m_out[rateRow], found->KodE, found->NameP, found->KodI, quantity);
            // The rate's NORMA_R scales each base resource norm into BASE_RASHOD.
            return resources(index + 1, found->KodE, quantity);
        }
        if (codeClass == kMaterialClass) {
            // Material codes are looked up as written: their numbers keep their zeros.
            const auto found = m_base.findMaterial(code);
            if (found)
                setBaseSide(m_out[rateRow], found->KodM, found->NameP, found->KodI, quantity);
            else
                m_out[rateRow].KOD_OK = CheckBaseRow::NotInBase;
        }
        // Any other class keeps only its estimate side. Its resource lines are then passed over by
        // CheckWithBase as non-rate lines.
        return index + 1;
    }

private:
    void setBaseSide(CheckBaseRow &row, const QString &kode, const QString &name, const QString &unit,
                     double quantity)
    {
        row.BASE_KODE = kode;
        row.BASE_NAME = name;
        setUnit(row, unit);
        row.BASE_NORMA_R = quantity;
        row.BASE_RASHOD = 0;
        row.KOD_OK = CheckBaseRow::Found;
        row.KOD_NORM = CheckBaseRow::NormEqual;
    }

    void setUnit(CheckBaseRow &row, const QString &unit)
    {
        row.BASE_GAUGE = unit;
        // The unit name is cut to 255 characters.
        row.BASE_GAUGE_NAME = m_base.unitName(unit).left(255);
    }

    size_t resources(size_t index, const QString &rateCode, double quantity)
    {
        QSet<QString> matched;
        // A rate's resources are the consecutive TIP 2 lines after it; the first line of another
        // type ends them.
        for (; index < m_lines.size() && m_lines[index].TIP == u"2"; ++index) {
            CheckBaseRow row = estimateSide(m_lines, int(index));
            const QString code = NormalizeResourceCode(m_lines[index].KODE);
            if (const auto found = m_base.findRateResource(rateCode, code)) {
                row.BASE_KODE = found->KodR;
                row.BASE_NAME = found->NAME;
                setUnit(row, found->KODI);
                row.BASE_NORMA_R = found->NormaR;
                // For example, a base norm of 0,5 with a rate quantity of 4 gives a BASE_RASHOD of
                // 2.
                row.BASE_RASHOD = found->NormaR * quantity;
                row.KOD_OK = CheckBaseRow::Found;
                row.KOD_NORM = sameNorm(row.NORMA_R, found->NormaR) ? CheckBaseRow::NormEqual : CheckBaseRow::NormDiffers;
                // The normalised estimate code is recorded, so the loop below does not list this
                // base resource again as missing.
                matched.insert(code);
            } else {
                row.BASE_KODE = code;
                row.BASE_NAME = QStringLiteral("-");
                setUnit(row, QStringLiteral("-"));
                row.KOD_OK = CheckBaseRow::NotInBaseRate;
            }
            m_out.push_back(std::move(row));
        }
        // Base resources that no estimate line matched follow the rate's estimate resources, with
        // only the base side filled and status MissingInEstimate.
        for (const NormRateResource &resource : m_base.rateResources(rateCode)) {
            if (matched.contains(resource.KodR))
                continue;
            CheckBaseRow row;
            row.TIP = QStringLiteral("2");
            row.BASE_KODE = resource.KodR;
            row.BASE_NAME = resource.NAME;
            setUnit(row, resource.KODI);
            row.BASE_NORMA_R = resource.NormaR;
            row.BASE_RASHOD = resource.NormaR * quantity;
            row.KOD_OK = CheckBaseRow::MissingInEstimate;
            row.KOD_NORM = CheckBaseRow::NormEqual;
            m_out.push_back(std::move(row));
        }
        return index;
    }

    const CheckMathTable &m_lines;
    const TfmDMBaseNorm &m_base;
    CheckBaseTable &m_out;
};

} // namespace

CheckBaseTable CheckWithBase(const CheckMathTable &mtbCheckMath, const TfmDMBaseNorm &base, UserInteraction &ui)
{
    // This throws before any row is produced, so the caller never gets a partial table.
    if (!base.isConnected())
        throw NormBaseError(QStringLiteral("Нормативная база не подключена: проверка с нормативной базой невозможна."));
    CheckBaseTable rows;
    BaseWalk walk(mtbCheckMath, base, rows);
    ProgressScope progress(ui, int(mtbCheckMath.size()));
    size_t index = 0;
    while (index < mtbCheckMath.size()) {
        if (mtbCheckMath[index].TIP != u"1") {
            // A resource line that does not follow a found rate is passed over.
            ++index;
            progress.step();
            continue;
        }
        const size_t from = index;
        QString shownCode = mtbCheckMath[index].KODE;
        try {
            index = walk.rate(index, shownCode);
        } catch (const std::exception &) {
            ui.error(QStringLiteral("Ошибка в позиции ") + shownCode);
            index = from + 1;
        }
        // Progress steps once per line consumed, so the total reaches the line count.
        for (size_t i = from; i < index; ++i)
            progress.step();
    }
    return rows;
}

QString CheckInfoText(const CheckBaseRow &row)
{
    switch (row.KOD_OK) {
    case CheckBaseRow::Found:
        if (row.KOD_NORM != CheckBaseRow::NormDiffers)
            return QStringLiteral("Ок.");
        // For example, an estimate norm of 1,2 against a base norm of 1 gives K=1,2 in the
        // regional number format. A zero base norm gives the division-by-zero text instead.
        return QStringLiteral("Разница в норме расхода.\n")
               + (row.BASE_NORMA_R == 0
                      ? QStringLiteral("Деление на ноль.")
                      : QStringLiteral("Коэффицииент К=")
                            + RegionalFormat::current().numberToText(row.NORMA_R / row.BASE_NORMA_R));
    case CheckBaseRow::NotInBase:
        return QStringLiteral("Не найдена в нормативной базе.");
    case CheckBaseRow::NotInBaseRate:
        return QStringLiteral("Ресурс не найден в расценке из нормативной базе.");
    case CheckBaseRow::MissingInEstimate:
        return QStringLiteral("Ресурс не использется в расценке из сметы.");
    default:
        return {};
    }
}

} // namespace verdix
