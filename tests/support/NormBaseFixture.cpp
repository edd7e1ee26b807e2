/*
 * Builds the fixed normative base the tests write and read back, and measures a written Paradox
 * table from its bytes. smallNormBase appends rates, rate resources, materials and units to one
 * NormBaseContent in exactly the order of its calls. paradoxFileLayout reads only the header and
 * the head of the last block, and gives an all-zero layout when the file cannot be opened.
 */
#include "NormBaseFixture.h"

#include <QFile>
#include <QtEndian>

// Sixty numbered lines, each ending in CR LF, so no two lines repeat and every break is a
// two-character Windows one.
QString longRateName()
{
    QString name;
    for (int i = 1; i <= 60; ++i)
        name += QStringLiteral("Устройство бетонной подготовки, участок %1;\r\n").arg(i);
    return name;
}

NormBaseContent smallNormBase()
{
    NormBaseContent base;

    // Every field of the first rate is set, with a negative ZpExpM and a zero PMat, so a round
    // trip checks signs and zeros as well as each column; the other two rates leave most fields at
    // their defaults.
    NormRate excavation;
    excavation.Kod = 1;
    excavation.KodE = QStringLiteral("E1-1-1");
    excavation.KodEIndex = QStringLiteral("E01-001-001");
    excavation.TipBook = QStringLiteral("E");
    excavation.Tip = QStringLiteral("E");
    excavation.KodA = QStringLiteral("A1");
    excavation.KodRaz = QStringLiteral("01");
    excavation.KodPRaz = QStringLiteral("001");
    excavation.KodTab = QStringLiteral("1-1");
    excavation.DopKod = QStringLiteral("доп");
    excavation.KodV = QStringLiteral("05");
    excavation.KodI = QStringLiteral("007");
    excavation.PrZatr = 1234.56;
    excavation.ZpStr = 200.25;
    excavation.ZpExpM = -3.5;
    excavation.PMat = 0;
    excavation.ExpMash = 800.75;
    excavation.NameP = QStringLiteral("Разработка грунта в отвал экскаваторами «драглайн» с ковшом вместимостью 0,5 м3, группа грунтов 1");
    excavation.KodKniga = 1;
    base.rates.push_back(excavation);

    NormRate backfill;
    backfill.Kod = 2;
    backfill.KodE = QStringLiteral("E1-1-2");
    backfill.Tip = QStringLiteral("E");
    backfill.KodV = QStringLiteral("05");
    backfill.KodI = QStringLiteral("001");
    backfill.NameP = QStringLiteral("Засыпка траншей");
    backfill.KodKniga = 1;
    base.rates.push_back(backfill);

    NormRate concrete;
    concrete.Kod = 3;
    concrete.KodE = QStringLiteral("E6-1-5");
    concrete.KodV = QStringLiteral("05");
    concrete.KodI = QStringLiteral("001");
    concrete.NameP = longRateName();
    concrete.KodKniga = 6;
    base.rates.push_back(concrete);

    // Appends straight to base.rateResources through the captured reference, so the calls below
    // fix the order written; it is not sorted by code.
    const auto resource = [&](int kod, const char *kodE, const char *kodM, const char *kodTM, double norma,
                              const char *kodR) {
        NormRateResource r;
        r.Kod = kod;
        r.KodE = QString::fromUtf8(kodE);
        r.KodM = QString::fromUtf8(kodM);
        r.KodTM = QString::fromUtf8(kodTM);
        r.NormaR = norma;
        r.KodR = QString::fromUtf8(kodR);
        base.rateResources.push_back(r);
    };
    resource(1, "E1-1-1", "C310-1-1", "3", 1.5, "021950");
    resource(2, "E1-1-2", "101-0001", "1", 4, "000001");
    resource(3, "E1-1-1", "101-0001", "1", 12.75, "000001");
    resource(4, "E1-1-1", "999-9999", "3", 0.002, "999999");
    resource(5, "E1-1-1", "030101", "2", 2, "030101");

    // Fields every material shares are fixed here and KodMIndex repeats KodM; only the code,
    // resource code, Res flag, name, unit and price vary per call.
    const auto material = [&](int kod, const char *kodM, const char *kodR, const char *res, const QString &name,
                              const char *kodI, double price) {
        NormMaterial m;
        m.Kod = kod;
        m.KodRazRes = QStringLiteral("1");
        m.KodTab = QStringLiteral("01");
        m.KodM = QString::fromUtf8(kodM);
        m.KodMIndex = m.KodM;
        m.KodR = QString::fromUtf8(kodR);
        m.TipBook = QStringLiteral("C");
        m.Tip = QStringLiteral("M");
        m.Mat = QStringLiteral("1");
        m.Res = QString::fromUtf8(res);
        m.KodV = QStringLiteral("10");
        m.NameP = name;
        m.KodI = QString::fromUtf8(kodI);
        m.Rashod = 1;
        m.CenaOb = price;
        m.Massa = 2.4;
        base.materials.push_back(m);
    };
    material(1, "C310-1-1", "021950", "0", QStringLiteral("Бетон тяжелый класса B15 (М200), крупность заполнителя 20 мм"),
             "001", 450000.5);
    material(2, "101-0001", "000001", "0", QStringLiteral("Затраты труда рабочих-строителей"), "005", 0);
    material(3, "030101", "030101", "0", QStringLiteral("Экскаватор одноковшовый дизельный на гусеничном ходу 0,5 м3"),
             "006", 95000);
    material(4, "101-0002", "021951", "1", QStringLiteral("Щебень"), "001", 120000);

    base.units = {{QStringLiteral("001"), QStringLiteral("м3")},
                  {QStringLiteral("005"), QStringLiteral("чел.-ч")},
                  {QStringLiteral("006"), QStringLiteral("маш.-ч")}};
    return base;
}

ParadoxFileLayout paradoxFileLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto *u = reinterpret_cast<const uchar *>(bytes.constData());
    ParadoxFileLayout layout;
    // The record size and header size are the first two little-endian 16-bit words; byte 5 counts
    // the block size in kilobytes, so a 2 there gives 2048.
    layout.recordSize = qFromLittleEndian<quint16>(u);
    layout.headerSize = qFromLittleEndian<quint16>(u + 2);
    layout.blockSize = qint64(u[5]) * 1024;
    // Blocks are numbered from 1 after the header: with a 2048-byte header, 2048-byte blocks and
    // last block 3, that block begins at 2048 + 2 × 2048 = 6144.
    const qint64 lastBlock = qFromLittleEndian<quint16>(u + 0x10);
    layout.lastBlockStart = layout.headerSize + (lastBlock - 1) * layout.blockSize;
    // The signed word 4 bytes into that block is the offset of its last record from its first,
    // which starts 6 bytes in; with offset 200 and 100-byte records the records end at 6144 + 6 +
    // 200 + 100 = 6450.
    const qint64 lastOffset = qFromLittleEndian<qint16>(u + layout.lastBlockStart + 4);
    layout.recordsEnd = layout.lastBlockStart + 6 + lastOffset + layout.recordSize;
    return layout;
}
