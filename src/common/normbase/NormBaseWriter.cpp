/*
 * Writes each of the four tables of a NormBaseContent through its own ParadoxWriter. Each writer
 * is made with the field layout, given one Row per record with values in exactly the order of its
 * fields, and finished before the next table starts. The order is fixed: rates, rate resources,
 * materials, units. If one table fails, the exception stops the rest, and the tables already
 * written stay in the folder.
 */
#include "common/normbase/NormBaseWriter.h"

#include "common/normbase/NormBaseError.h"

#include <QDir>

namespace {

using Field = ParadoxWriter::Field;
using Row = std::vector<ParadoxWriter::Value>;

// The length passed with both NameP memo fields, in basis.DB and in material.DB.
constexpr int memoInRecord = 40;

void writeRates(const QString &dir, const std::vector<NormRate> &rates, const ParadoxWriter::Options &options)
{
    // Each Row must list its values in the order of these fields; moving a field means moving its
    // value in the append below. KodE is 13 wide here and also in basisres.DB.
    ParadoxWriter table(dir + QStringLiteral("/basis.DB"),
                        {Field::autoIncrement("Kod"), Field::alpha("KodE", 13), Field::alpha("KodEIndex", 15),
                         Field::alpha("TipBook", 1), Field::alpha("Tip", 1), Field::alpha("KodA", 4),
                         Field::alpha("KodRaz", 2), Field::alpha("KodPRaz", 3), Field::alpha("KodTab", 9),
                         Field::alpha("DopKod", 20), Field::alpha("KodV", 2), Field::alpha("KodI", 3),
                         Field::money("PrZatr"), Field::money("ZpStr"), Field::money("ZpExpM"), Field::money("PMat"),
                         Field::memo("NameP", memoInRecord), Field::money("ExpMash"), Field::integer("KodKniga")},
                        options);
    for (const NormRate &r : rates)
        table.append(Row{r.Kod, r.KodE, r.KodEIndex, r.TipBook, r.Tip, r.KodA, r.KodRaz, r.KodPRaz, r.KodTab, r.DopKod,
                         r.KodV, r.KodI, r.PrZatr, r.ZpStr, r.ZpExpM, r.PMat, r.NameP, r.ExpMash, r.KodKniga});
    table.finish();
}

void writeRateResources(const QString &dir, const std::vector<NormRateResource> &resources,
                        const ParadoxWriter::Options &options)
{
    // Stores no NAME or KODI; readers look them up in material.DB by KodR.
    ParadoxWriter table(dir + QStringLiteral("/basisres.DB"),
                        {Field::autoIncrement("Kod"), Field::alpha("KodE", 13), Field::alpha("KodM", 12),
                         Field::alpha("KodTM", 1), Field::number("NormaR"), Field::alpha("KodR", 6)},
                        options);
    for (const NormRateResource &r : resources)
        table.append(Row{r.Kod, r.KodE, r.KodM, r.KodTM, r.NormaR, r.KodR});
    table.finish();
}

void writeMaterials(const QString &dir, const std::vector<NormMaterial> &materials,
                    const ParadoxWriter::Options &options)
{
    ParadoxWriter table(dir + QStringLiteral("/material.DB"),
                        {Field::autoIncrement("Kod"), Field::alpha("KodRazRes", 6), Field::alpha("KodTab", 6),
                         Field::alpha("KodM", 15), Field::alpha("KodMIndex", 15), Field::alpha("KodR", 6),
                         Field::alpha("TipBook", 1), Field::alpha("Tip", 1), Field::alpha("Mat", 1),
                         Field::alpha("Res", 1), Field::alpha("KodV", 2), Field::memo("NameP", memoInRecord),
                         Field::alpha("KodI", 3), Field::number("Rashod"), Field::money("CenaOb"),
                         Field::number("Massa")},
                        options);
    for (const NormMaterial &m : materials)
        table.append(Row{m.Kod, m.KodRazRes, m.KodTab, m.KodM, m.KodMIndex, m.KodR, m.TipBook, m.Tip, m.Mat, m.Res,
                         m.KodV, m.NameP, m.KodI, m.Rashod, m.CenaOb, m.Massa});
    table.finish();
}

void writeUnits(const QString &dir, const std::vector<NormUnit> &units, const ParadoxWriter::Options &options)
{
    // gauge.db has no Kod field, and its file name keeps a lower-case extension.
    ParadoxWriter table(dir + QStringLiteral("/gauge.db"), {Field::alpha("KODI", 3), Field::alpha("Name", 40)},
                        options);
    for (const NormUnit &u : units)
        table.append(Row{u.KODI, u.Name});
    table.finish();
}

} // namespace

namespace NormBaseWriter {

void write(const QString &dir, const NormBaseContent &content, const ParadoxWriter::Options &options)
{
    // mkpath also succeeds when the folder already exists; the message names the folder.
    if (!QDir().mkpath(dir))
        throw NormBaseError(QStringLiteral("Не удалось создать папку %1").arg(dir));
    writeRates(dir, content.rates, options);
    writeRateResources(dir, content.rateResources, options);
    writeMaterials(dir, content.materials, options);
    writeUnits(dir, content.units, options);
}

} // namespace NormBaseWriter
