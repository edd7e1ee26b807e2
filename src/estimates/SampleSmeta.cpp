/*
 * Builds a ParsedSmeta in memory, as if it had been read from a sheet, out of a NormBaseContent.
 * Catalogue indexes the base once: resources by code, the norms of each rate, unit names, and the
 * materials that are not resources. SampleSmeta picks a rate for each item, or a material for
 * every materialEvery-th item, by cycling through the lists. The two add functions fill the item's
 * lines and add its amounts to the running Totals. Those totals become the itog texts.
 */
#include "estimates/SampleSmeta.h"

#include "common/RegionalFormat.h"
#include "common/money/RoundFun.h"

#include <QHash>
#include <algorithm>

namespace {

// The hourly wage the catalogue leaves at 0 for labour.
constexpr double kLabourPrice = 12500;

struct Catalogue
{
    QHash<QString, const NormMaterial *> resourceByKodR;
    QHash<QString, std::vector<const NormRateResource *>> resourcesOfRate;
    QHash<QString, QString> unitName;
    std::vector<const NormMaterial *> materialsOnly;

    // A material with Res "0" is a resource of rates and is looked up by KodR; any other goes into
    // materialsOnly, the pool for material items. For duplicate keys, QHash::insert keeps the last
    // one.
    explicit Catalogue(const NormBaseContent &base)
    {
        for (const NormMaterial &m : base.materials) {
            if (m.Res == u"0")
                resourceByKodR.insert(m.KodR, &m);
            else
                materialsOnly.push_back(&m);
        }
        for (const NormRateResource &r : base.rateResources)
            resourcesOfRate[r.KodE].push_back(&r);
        for (const NormUnit &u : base.units)
            unitName.insert(u.KODI, u.Name);
    }

    // An unknown unit code falls back to the code itself.
    QString unit(const QString &kodi) const { return unitName.value(kodi, kodi); }
};

// Labour first, then machines, then materials, each by code.
int resourceOrder(const NormMaterial *m)
{
    // A code absent from the catalogue sorts after all three classes.
    if (!m)
        return 3;
    return m->Tip == u"T" ? 0 : m->Tip == u"X" ? 1 : 2;
}

struct Totals
{
    Money summa, zp, mash, mat;
    double trud = 0;
};

void addRateItem(LoadItemRec &item, const NormRate &rate, const Catalogue &catalogue, Totals &totals)
{
    item.KODE = rate.KodE;
    item.TIP = rate.Tip;
    item.KODV = rate.KodV;
    item.NAME = rate.NameP;
    item.KODI = catalogue.unit(rate.KodI);
    std::vector<const NormRateResource *> norms = catalogue.resourcesOfRate.value(rate.KodE);
    // Sorted by class from resourceOrder, then by KodR, so the lines come out in a fixed order for
    // the same base.
    std::sort(norms.begin(), norms.end(), [&](const NormRateResource *a, const NormRateResource *b) {
        const int oa = resourceOrder(catalogue.resourceByKodR.value(a->KodR));
        const int ob = resourceOrder(catalogue.resourceByKodR.value(b->KodR));
        return oa != ob ? oa < ob : a->KodR < b->KodR;
    });
    Money unitPrice;
    for (const NormRateResource *norm : norms) {
        const NormMaterial *m = catalogue.resourceByKodR.value(norm->KodR);
        LoadResRec res;
        res.NUM = int(item.resources.size()) + 1;
        res.KODR = norm->KodR;
        res.NAME = m ? m->NameP : QStringLiteral("Ресурс ") + norm->KodR;
        res.KODI = m ? catalogue.unit(m->KodI) : QString();
        res.TIP = m ? m->Tip : QString();
        res.KODV = m ? m->KodV : QString();
        res.NORMAR = norm->NormaR;
        // Example: a norm of 0.5 with an item quantity of 2.3 gives a consumption of 1.15.
        res.RASHOD = RoundKol(norm->NormaR * item.KOL);
        const bool labour = m && m->Tip == u"T";
        // Labour priced 0 in the catalogue takes kLabourPrice. A code missing from the catalogue
        // is priced 0.
        res.PRICE = Money::fromDouble(labour && m->CenaOb == 0 ? kLabourPrice : (m ? m->CenaOb : 0));
        // Amounts as an estimator's workbook holds them: in тийины, each one the
        // price times the quantity shown, so the checking tool finds nothing.
        res.SUMMA = LineAmount(res.PRICE, res.RASHOD);
        // The item price is the sum of price times norm, i.e. the price of one unit of quantity.
        // The item amount is then that price times KOL.
        unitPrice += LineAmount(res.PRICE, res.NORMAR);
        // Labour adds to zp and to the hours in trud. KODV "37" adds to machines. Everything else,
        // including codes missing from the catalogue, adds to materials.
        if (labour) {
            totals.zp += res.SUMMA;
            totals.trud += res.RASHOD;
        } else if (res.KODV == u"37") {
            totals.mash += res.SUMMA;
        } else {
            totals.mat += res.SUMMA;
        }
        item.resources.push_back(std::move(res));
    }
    item.PRICE = unitPrice;
    item.SUMMA = LineAmount(item.PRICE, item.KOL);
}

void addMaterialItem(LoadItemRec &item, const NormMaterial &m, const Catalogue &catalogue, Totals &totals)
{
    item.KODE = m.KodM;
    item.TIP = m.Tip;
    item.KODV = m.KodV;
    item.NAME = m.NameP;
    item.KODI = catalogue.unit(m.KodI);
    item.PRICE = Money::fromDouble(m.CenaOb);
    item.SUMMA = LineAmount(item.PRICE, item.KOL);
    // A material item has no resources; its whole amount counts as materials.
    totals.mat += item.SUMMA;
}

} // namespace

ParsedSmeta SampleSmeta(const NormBaseContent &base, const SampleSmetaSize &size)
{
    const Catalogue catalogue(base);
    ParsedSmeta out;
    Totals totals;
    // Both the rate and material indexes start at firstRate, advance separately and wrap modulo
    // their list's size.
    int rate = size.firstRate;
    int material = size.firstRate;
    for (int i = 1; i <= size.items; ++i) {
        LoadItemRec item;
        item.NUM = i;
        // Example: i = 1 gives 37 % 50 = 37, so a quantity of 3.8; i = 2 gives 74 % 50 = 24, so
        // 2.5. Quantities range from 0.1 to 5.0.
        item.KOL = 0.1 + (i * 37 % 50) / 10.0;
        // With materialEvery 0, or no materials, every item is a rate. If there are no rates
        // either, the item stays empty with zero amounts.
        const bool asMaterial = size.materialEvery > 0 && i % size.materialEvery == 0
                                && !catalogue.materialsOnly.empty();
        if (asMaterial)
            addMaterialItem(item, *catalogue.materialsOnly[size_t(material++) % catalogue.materialsOnly.size()],
                            catalogue, totals);
        else if (!base.rates.empty())
            addRateItem(item, base.rates[size_t(rate++) % base.rates.size()], catalogue, totals);
        totals.summa += item.SUMMA;
        out.resourceCount += int(item.resources.size());
        out.items.push_back(std::move(item));
    }
    out.itog.SUMMA = totals.summa.toText();
    out.itog.ZP = totals.zp.toText();
    out.itog.MASH = totals.mash.toText();
    out.itog.MAT = totals.mat.toText();
    // Labour hours are rounded half up to four places before being formatted.
    out.itog.TRUD = RegionalFormat::current().numberToText(RoundHalfUp(totals.trud, 4));
    return out;
}
