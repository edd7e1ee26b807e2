/*
 * Builds a made-up normative base in memory and writes it through NormBaseWriter. One Sequence is
 * made per make call and drawn from in a fixed order: all materials first, then each rate with its
 * resources. The same Size therefore always gives the same base, but adding, removing or
 * reordering any draw changes every value generated after it. Rates pick their resources from the
 * materials already built, by position: labour first, then machines, then the other materials.
 */
#include "common/normbase/DemoNormBase.h"

#include "common/normbase/NormBaseError.h"
#include "common/normbase/DemoNormBaseCatalogue.h"
#include "common/normbase/ParadoxTable.h"

#include <algorithm>

namespace {

using namespace DemoNormBaseCatalogue;

// A small generator of our own, so that the base is the same on every machine.
class Sequence
{
public:
    // Advances a 64-bit linear congruential state, which wraps modulo 2^64 as unsigned arithmetic
    // does. The result comes from the upper bits, because the low bits of such a generator repeat
    // with short periods. n must be positive.
    int below(int n)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return int((m_state >> 33) % quint64(n));
    }
    // A value from low to high in steps of 10^-decimals, both ends included. For example,
    // between(0, 3, 3) has 3000 steps and returns k/1000 for k from 0 to 3000. When high equals
    // low there are no steps and low comes back, though one draw is still taken.
    double between(double low, double high, int decimals)
    {
        double scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const int steps = int((high - low) * scale);
        return low + below(steps + 1) / scale;
    }

private:
    // Fixed seed: every Sequence starts from the same state.
    quint64 m_state = 20100101;
};

// Labour: 000001 and the labour codes 021950 to 021957 and 021700 to 021727.
QString labourCode(int i)
{
    // i = 0 gives 000001; 1 to 8 give 021950 to 021957; 9 to 36 give 021700 to 021727. labourCount
    // covers exactly these 37 codes.
    if (i == 0)
        return QStringLiteral("000001");
    if (i <= 8)
        return QStringLiteral("0219%1").arg(49 + i);
    return QStringLiteral("0217%1").arg(i - 9, 2, 10, QLatin1Char('0'));
}
constexpr int labourCount = 37;
constexpr int machineCount = 20;

QString fill(const char *pattern, int a)
{
    return QString::fromUtf8(pattern).arg(a);
}


// KodM is split at its dashes, so "C310-3-2" gives KodTab "C310" and KodRazRes "3". Res "0" puts
// the record in NormMaterialTable's resource view; callers set it to "1" to keep a material out of
// it.
NormMaterial resourceRecord(int kod, const QString &kodM, const QString &kodR, const QString &name, const char *unit,
                            const char *kodV, const char *tip, double price)
{
    NormMaterial m;
    m.Kod = kod;
    m.KodRazRes = kodM.section(u'-', 1, 1);
    m.KodTab = kodM.section(u'-', 0, 0);
    m.KodM = kodM;
    m.KodMIndex = kodM;
    m.KodR = kodR;
    m.TipBook = QStringLiteral("C");
    m.Tip = QString::fromLatin1(tip);
    m.Mat = QStringLiteral("1");
    m.Res = QStringLiteral("0");
    m.KodV = QString::fromLatin1(kodV);
    m.NameP = name;
    m.KodI = QString::fromLatin1(unit);
    m.Rashod = 1;
    m.CenaOb = price;
    return m;
}

// Kod numbers run from 1 without gaps across labour, machines and the other materials. The 57
// labour and machine records are always made, even when size.materials asks for fewer.
void addMaterials(NormBaseContent &base, const DemoNormBase::Size &size, Sequence &seq)
{
    int kod = 0;
    for (int i = 0; i < labourCount; ++i)
        base.materials.push_back(resourceRecord(
            ++kod, QStringLiteral("1-100-%1").arg(i + 1), labourCode(i),
            i == 0 ? QStringLiteral("Затраты труда рабочих-строителей")
                   : QStringLiteral("Затраты труда рабочих-строителей среднего разряда %1,%2").arg(2 + i % 4).arg(i % 10),
            "007", "00", "T", 0));
    // Machines get KodM 2-1-1 to 2-1-10, then 2-2-1 to 2-2-10, and KodR 030101 to 030120. Their
    // names cycle through the catalogue's machine patterns.
    for (int i = 0; i < machineCount; ++i)
        base.materials.push_back(resourceRecord(
            ++kod, QStringLiteral("2-%1-%2").arg(i / 10 + 1).arg(i % 10 + 1), QStringLiteral("03%1").arg(101 + i, 4, 10, QLatin1Char('0')),
            fill(machines[size_t(i % int(machines.size()))], 1 + i), "008", "37", "X", seq.between(20000, 400000, 0)));
    // The other materials fill up to size.materials; there are none when labour and machines
    // already reach it.
    const int others = std::max(size.materials - kod, 0);
    for (int i = 0; i < others; ++i) {
        // Kinds repeat in turn, and number counts the rounds. Number 4 gives KodM C310-<kind>-5
        // and parameter base + 4 × step; the parameter repeats every 12 rounds.
        const MaterialKind &kind = materialKinds[size_t(i % int(materialKinds.size()))];
        const int number = i / int(materialKinds.size());
        NormMaterial m = resourceRecord(
            ++kod, QStringLiteral("C310-%1-%2").arg(i % int(materialKinds.size()) + 1).arg(number + 1),
            QStringLiteral("1%1").arg(i + 1, 5, 10, QLatin1Char('0')),
            fill(kind.name, kind.parameterBase + kind.parameterStep * (number % 12)), kind.unit, kind.kodV, "M",
            seq.between(1000, 900000, 2));
        m.Massa = seq.between(0, 3, 3);
        // Every tenth is a material only: found by its basis code, not in the resource view.
        if (i % 10 == 9)
            m.Res = QStringLiteral("1");
        base.materials.push_back(m);
    }
}

// Adds rate number index and its resources. Rates go round the books: with B books, index = 13B +
// k lands in book k as its 14th rate, table 2, row 2. KodE carries the plain numbers
// (E<book>-2-2); KodEIndex pads them to 2, 3 and 3 digits so that its text sorts like the numbers.
void addRate(NormBaseContent &base, const DemoNormBase::Size &size, Sequence &seq, int index)
{
    const Book &book = books[size_t(index % int(books.size()))];
    const int inBook = index / int(books.size());
    const int table = inBook / 12 + 1;
    const int row = inBook % 12 + 1;

    NormRate rate;
    rate.Kod = index + 1;
    rate.KodE = QStringLiteral("E%1-%2-%3").arg(book.number).arg(table).arg(row);
    rate.KodEIndex = QStringLiteral("E%1-%2-%3")
                         .arg(book.number, 2, 10, QLatin1Char('0'))
                         .arg(table, 3, 10, QLatin1Char('0'))
                         .arg(row, 3, 10, QLatin1Char('0'));
    rate.TipBook = QStringLiteral("E");
    rate.Tip = QStringLiteral("E");
    rate.KodRaz = QStringLiteral("%1").arg(table % 10 + 1, 2, 10, QLatin1Char('0'));
    rate.KodTab = QStringLiteral("%1-%2").arg(book.number).arg(table);
    rate.KodV = QStringLiteral("05");
    rate.KodI = QString::fromLatin1(book.unit);
    rate.ZpStr = seq.between(500, 90000, 2);
    rate.ExpMash = seq.between(0, 250000, 2);
    // Machine operators' labour stays within a quarter of the machines' cost; with ExpMash 0 it is
    // 0.
    rate.ZpExpM = seq.between(0, rate.ExpMash / 4, 2);
    rate.PMat = seq.between(0, 1500000, 2);
    // The total is labour plus machines plus materials; ZpExpM is not added.
    rate.PrZatr = rate.ZpStr + rate.ExpMash + rate.PMat;
    // The name pattern depends on the row (three patterns). Its first argument depends on the
    // row's group of three, its second on the table.
    rate.NameP = QString::fromUtf8(book.names[size_t((row - 1) % 3)])
                     .arg(QString::fromUtf8(book.first[size_t((row - 1) / 3 % 4)]),
                          QString::fromUtf8(book.second[size_t(table % 3)]));
    rate.KodKniga = book.number;
    base.rates.push_back(rate);

    // Labour, two machines and materials, written in no particular order.
    const int materialsFrom = labourCount + machineCount;
    const int materialsCount = int(base.materials.size()) - materialsFrom;
    // The count is size.resourcesPerRate held to 1..20, then capped at 3 plus nine tenths of the
    // other materials. Only materials with Res "0" (nine in ten) may be picked, each at most once,
    // so without the cap the loop below could run out of candidates and never end. With no other
    // materials the cap is 3, and the material draw is never reached.
    const int count = std::min(std::clamp(size.resourcesPerRate, 1, 20), 3 + materialsCount * 9 / 10);
    std::vector<int> chosen{seq.below(labourCount)};
    while (int(chosen.size()) < count) {
        // The second and third picks are machines and the rest are materials. A rejected pick is
        // drawn again, which uses up more of the sequence.
        const bool machine = chosen.size() < 3;
        const int pick = machine ? labourCount + seq.below(machineCount) : materialsFrom + seq.below(materialsCount);
        if (base.materials[size_t(pick)].Res == u"0"
            && std::none_of(chosen.begin(), chosen.end(), [&](int c) { return c == pick; }))
            chosen.push_back(pick);
    }
    // Moves the labour from first to last: {5, 40, 45, 70} becomes {40, 45, 70, 5}.
    std::rotate(chosen.begin(), chosen.begin() + 1, chosen.end());
    for (int pick : chosen) {
        const NormMaterial &m = base.materials[size_t(pick)];
        NormRateResource r;
        // Resources are numbered 1, 2, … across all rates.
        r.Kod = int(base.rateResources.size()) + 1;
        r.KodE = rate.KodE;
        r.KodM = m.KodM;
        r.KodR = m.KodR;
        // KodTM is 1 for labour, 2 for a machine and 3 for any other material, taken from the
        // material's Tip.
        r.KodTM = m.Tip == u"T" ? QStringLiteral("1") : m.Tip == u"X" ? QStringLiteral("2") : QStringLiteral("3");
        r.NormaR = m.Tip == u"T" ? seq.between(0.5, 300, 2) : m.Tip == u"X" ? seq.between(0.1, 50, 2)
                                                                          : seq.between(0.001, 120, 3);
        base.rateResources.push_back(r);
    }
}

} // namespace

namespace DemoNormBase {

// Units are copied from the catalogue. The reservations only set capacity; the actual material
// count is max(size.materials, 57).
NormBaseContent make(const Size &size)
{
    NormBaseContent base;
    Sequence seq;
    base.units.assign(units.begin(), units.end());
    base.materials.reserve(size_t(std::max(size.materials, 60)));
    addMaterials(base, size, seq);
    base.rates.reserve(size_t(size.rates));
    base.rateResources.reserve(size_t(size.rates) * size_t(std::clamp(size.resourcesPerRate, 1, 20)));
    for (int i = 0; i < size.rates; ++i)
        addRate(base, size, seq, i);
    return base;
}

void write(const QString &dir)
{
    // Refuses when any of the four tables is found in dir, so an existing base is never
    // overwritten. Only then is the default-size demo written.
    for (const char *table : {"basis.DB", "basisres.DB", "material.DB", "gauge.db"})
        if (!ParadoxTable::locate(dir, QString::fromLatin1(table)).isEmpty())
            throw NormBaseError(QStringLiteral("В папке %1 уже есть нормативная база").arg(dir));
    NormBaseWriter::write(dir, make(Size{}));
}

} // namespace DemoNormBase
