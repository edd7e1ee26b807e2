#include "CheckBaseFixture.h"

namespace verdix {

NormBaseContent checkerNormBase()
{
    NormBaseContent base;
    NormRate rate;
    rate.Kod = 1;
    rate.KodE = QStringLiteral("E1-1-5");
    rate.KodI = QStringLiteral("001");
    rate.NameP = QStringLiteral("Бетонирование фундаментов");
    base.rates.push_back(rate);

    const auto resource = [&](int kod, const char *kodR, double norm) {
        NormRateResource r;
        r.Kod = kod;
        r.KodE = rate.KodE;
        r.KodM = QStringLiteral("C310-1-1");
        r.KodTM = QStringLiteral("3");
        r.NormaR = norm;
        r.KodR = QString::fromLatin1(kodR);
        base.rateResources.push_back(r);
    };
    resource(1, "021951", 2);
    resource(2, "021950", 1.5);

    const auto material = [&](int kod, const char *kodM, const char *kodR, const QString &name, const char *unit) {
        NormMaterial m;
        m.Kod = kod;
        m.KodM = QString::fromLatin1(kodM);
        m.KodR = QString::fromLatin1(kodR);
        m.Res = QStringLiteral("0");
        m.NameP = name;
        m.KodI = QString::fromLatin1(unit);
        base.materials.push_back(m);
    };
    material(1, "C310-1-1", "021950", QStringLiteral("Бетон"), "001");
    material(2, "C310-1-2", "021951", QStringLiteral("Щебень"), "002");
    base.units = {{QStringLiteral("001"), QStringLiteral("м3")}, {QStringLiteral("002"), QStringLiteral("т")}};
    return base;
}

CheckMathRow rateLine(const QString &num, const QString &kode, double quantity)
{
    CheckMathRow l;
    l.NUM = num;
    l.TIP = QStringLiteral("1");
    l.KODE = kode;
    l.NAME = QStringLiteral("Расценка ") + num;
    l.GAUGE = QStringLiteral("м3");
    l.NORMA_R = quantity;
    return l;
}

CheckMathRow resourceLine(const QString &num, const QString &kode, double norm, double rashod)
{
    CheckMathRow l;
    l.NUM = num;
    l.TIP = QStringLiteral("2");
    l.KODE = kode;
    l.NAME = QStringLiteral("Ресурс ") + num;
    l.GAUGE = QStringLiteral("т");
    l.NORMA_R = norm;
    l.RASHOD = rashod;
    return l;
}

} // namespace verdix
