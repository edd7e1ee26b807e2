/*
 * Computes a month's overhead chain as thirteen amounts, each percentage added to the running
 * total, and turns the non-zero steps into report rows, keeping the last total reached as the
 * amount to pay.
 */
#include "reports/OverheadChain.h"

#include "reports/ReportText.h"

namespace {

// Two decimals, a half away from zero, as the stored money columns hold it.
Money r2(Money value)
{
    return value.rounded(2, Money::Halves::AwayFromZero);
}

// factor x base, rounded once from the exact product. The coefficients are typed
// decimals (0,5 %): they are taken as such, not as their binary values.
Money r2Times(const Decimal &factor, Money base)
{
    return base.times(factor, 2, Money::Halves::AwayFromZero);
}

Money percentOf(double percent, Money base)
{
    Decimal factor = Decimal::fromDouble(percent);
    // Adding 2 to the scale divides by 100: 12,5 is 125 at scale 1, becoming 0,125 at scale 3,
    // with no binary error.
    factor.scale += 2;
    return r2Times(factor, base);
}

// zRisk - 1 in decimals: 1,15 - 1 is 0,15, where binary gives 0,1499999999999999.
Decimal riskShare(double zRisk)
{
    const Decimal risk = Decimal::fromDouble(zRisk);
    if (risk.scale > 17) // no typed coefficient has so many decimals
        return Decimal::fromDouble(zRisk - 1);
    // Example: 1,15 is 115 at scale 2; 1 rescaled to scale 2 is 100, leaving 15 at scale 2, that
    // is 0,15.
    return Decimal{risk.unscaled - Decimal{1, 0}.rescaled(risk.scale), risk.scale};
}

QString label(const char *text, double coefficient)
{
    return QString::fromUtf8(text) + FloatText(coefficient) + u'%';
}

} // namespace

std::array<Money, 13> CountOverheadChain(const ItogAllType &month, const IDataType &koof)
{
    Money R;
    for (int tip : {itogSmr, itogMetal, itogKabel, itogImport}) {
        const ItogType &t = month.at(tip);
        R += t.Zp + t.Mash + t.Mat + t.Transp + t.Sklad + t.Per;
    }
    const ItogType &obo = month.at(itogObo);
    const Money S = obo.Obo + obo.Transp + obo.Sklad;

    std::array<Money, 13> o{};
    o[0] = percentOf(koof.zPPH, R);
    // The first percentage is taken on the works base R alone; the equipment base S joins the
    // total without it, and o[2] is again taken on R plus o[0].
    o[1] = R + S + o[0];
    o[2] = percentOf(koof.zPZP, R + o[0]);
    o[3] = o[1] + o[2];
    // The running total is rounded to two decimals here once; every later percentage is taken on
    // this rounded amount.
    o[4] = r2(o[3]);
    o[5] = koof.zInsurance != 0 ? percentOf(koof.zInsurance, o[4]) : Money();
    o[6] = o[4] + o[5];
    o[7] = koof.zRisk != 0 ? r2Times(riskShare(koof.zRisk), o[6]) : Money();
    o[8] = o[6] + o[7];
    o[9] = koof.zNDS != 0 ? percentOf(koof.zNDS, o[8]) : Money();
    o[10] = o[8] + o[9];
    o[11] = percentOf(koof.zPZZ, o[10]);
    o[12] = o[10] + o[11];
    return o;
}

OverheadRows OverheadChainRows(const ItogAllType &month, const IDataType &koof, bool withEquipment, Money start)
{
    const std::array<Money, 13> o = CountOverheadChain(month, koof);
    OverheadRows result{{}, start};
    const auto step = [&](Money amount, const QString &name, const char *total, Money after) {
        // A zero step prints nothing and leaves toPay as it was; each printed step adds a blank
        // row, its amount and its total.
        if (amount.units() == 0)
            return;
        result.rows.push_back({true, {}, {}});
        result.rows.push_back({false, name, amount});
        result.rows.push_back({false, QString::fromUtf8(total), after});
        result.toPay = after;
    };
    step(o[0], label("ПРОЧИЕ ПРОИЗВОДСТВЕННОГО ХАРАКТЕРА ", koof.zPPH), "ИТОГО", o[1]);
    step(o[2], label("ПРОЧИЕ ЗАТРАТЫ ПОДРЯДЧИКА ", koof.zPZP), "ИТОГО", o[3]);
    if (withEquipment && o[4].units() != 0) {
        result.rows.push_back({false, QStringLiteral("ИТОГО С ОБОРУДОВАНИЕМ"), o[4]});
        result.toPay = o[4];
    }
    step(o[5], label("СТРАХОВАНИЕ ОБЪЕКТА ", koof.zInsurance), "ИТОГО", o[6]);
    step(o[7], label("КОЭФФИЦИЕНТ РИСКА ", koof.zRisk), "ИТОГО", o[8]);
    step(o[9], label("НДС ", koof.zNDS), "ВСЕГО", o[10]);
    step(o[11], label("ПРОЧИЕ ЗАТРАТЫ ЗАКАЗЧИКА ", koof.zPZZ), "ВСЕГО", o[12]);
    return result;
}
