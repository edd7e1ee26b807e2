/*
 * Classifies estimate codes and spreads money over total types. kClasses ties each resource class
 * to its display name and a list of determinant codes. That single table drives both KodVToClass
 * (code to class) and ClassToName and ClassToKodVList (class to text). The ItogType and
 * ItogAllType helpers add totals field by field and group by group. CountRabItog uses the class
 * mapping to split one estimate line, directly or through its resources, into the groups of an
 * ItogAllType. CountSkladTransp then replaces a group's transport and warehouse surcharges with
 * percentages of that group's base.
 */
#include "calc/CountFun.h"

#include "common/money/RoundFun.h"

#include <QHash>
#include <QSet>

namespace {

QString kodvMessage(const QString &kodv, const QString &lineNum)
{
    // The line number is added only when one is given.
    QString text = QStringLiteral("Код определителя \"%1\" не является целым числом").arg(kodv);
    if (!lineNum.isEmpty())
        text += QStringLiteral(" (строка сметы %1)").arg(lineNum);
    return text + QStringLiteral(". Расчет остановлен.");
}

struct ClassRow
{
    int resClass;
    const char *name;
    const char *kodvList;
};

const ClassRow kClasses[] = {
    {classTrud, "ЗАТРАТЫ ТРУДА РАБОЧИХ", "0"},
    {classMash, "ЭКСПЛУАТАЦИЯ МАШИН", "37"},
    {classMat, "МЕСТНЫЕ МАТЕРИАЛЫ", "10,13,19,21,22,23,26,33"},
    {classObo, "ОБОРУДОВАНИЕ", "14,15"},
    {classPer, "ПЕРЕВОЗКА ГРУЗОВ", "12"},
    {classRabota, "РАБОТА", "1,2,3,4,5,6,7,8,9,11,16,17,18"},
    {classMetal, "МЕТАЛЛОКОНСТРУКЦИИ", "20"},
    {classKabel, "КАБЕЛЬНАЯ ПРОДУКЦИЯ", "27"},
    {classImport, "ИМПОРТНЫЕ МАТЕРИАЛЫ", "28"},
};

const ClassRow *classRow(int resClass)
{
    // A linear scan of the table; a class that is not listed gives nullptr, and the callers fall
    // back to their default text.
    for (const ClassRow &row : kClasses)
        if (row.resClass == resClass)
            return &row;
    return nullptr;
}

// The class of each code the table lists; every other code is of class 100.
QHash<int, int> classesByCode()
{
    QHash<int, int> byCode;
    for (const ClassRow &row : kClasses)
        for (const QString &listed : QString::fromLatin1(row.kodvList).split(u','))
            byCode.insert(listed.toInt(), row.resClass);
    return byCode;
}

int classOfCode(int code)
{
    // The map is built once, on the first call, and reused afterwards.
    static const QHash<int, int> byCode = classesByCode();
    return byCode.value(code, classUnknown);
}

QSet<QString> labourCodes()
{
    // The codes are six digits, zero-padded; for example, 21950 becomes "021950". The set holds 3
    // + 8 + 28 = 39 codes.
    QSet<QString> codes{QStringLiteral("021093"), QStringLiteral("021094"), QStringLiteral("021095")};
    for (int c = 21950; c <= 21957; ++c)
        codes.insert(QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')));
    for (int c = 21700; c <= 21727; ++c)
        codes.insert(QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')));
    return codes;
}

// Transport and warehouse percentages and the base of one total type.
struct Surcharge
{
    double transp;
    double sklad;
    // A pointer to member that chooses which field of the total is the percentage base.
    Money ItogType::*base;
};

} // namespace

KodVError::KodVError(const QString &kodv, const QString &lineNum) : AppError(kodvMessage(kodv, lineNum)), m_kodv(kodv) {}

int KodVToClass(const QString &kodv, const QString &lineNum)
{
    // A CHAR column pads a missing code with blanks.
    const QString code = kodv.trimmed();
    // A code that is only blanks is not an error and gives classEmpty.
    if (code.isEmpty())
        return classEmpty;
    bool ok = false;
    const int value = code.toInt(&ok);
    // A non-integer code, for example "1A", throws with the original untrimmed text; "12 " trims
    // to 12 and is accepted.
    if (!ok)
        throw KodVError(kodv, lineNum);
    return classOfCode(value);
}

QString ClassToName(int resClass)
{
    const ClassRow *row = classRow(resClass);
    return row ? QString::fromUtf8(row->name) : QStringLiteral("НЕ ОПРЕДЕЛЕН");
}

QString ClassToKodVList(int resClass)
{
    const ClassRow *row = classRow(resClass);
    // Any class not in the table reports the list "100".
    return row ? QString::fromLatin1(row->kodvList) : QStringLiteral("100");
}

bool IsTrudResurs(const QString &kodr)
{
    static const QSet<QString> codes = labourCodes();
    return codes.contains(kodr);
}

void ClearItog(ItogType &itog)
{
    itog = ItogType{};
}

void ClearItogAll(ItogAllType &itog)
{
    itog = ItogAllType{};
}

ItogType AddItog(const ItogType &a, const ItogType &b)
{
    ItogType r;
    r.Summa = a.Summa + b.Summa;
    r.Zp = a.Zp + b.Zp;
    r.Mash = a.Mash + b.Mash;
    r.Mat = a.Mat + b.Mat;
    r.Obo = a.Obo + b.Obo;
    r.Transp = a.Transp + b.Transp;
    r.Sklad = a.Sklad + b.Sklad;
    r.Per = a.Per + b.Per;
    r.Trud = a.Trud + b.Trud;
    return r;
}

ItogAllType AddItogAll(const ItogAllType &a, const ItogAllType &b)
{
    ItogAllType r;
    // Groups are addressed by total type 1..ItogTipCount through at.
    for (int tip = 1; tip <= ItogTipCount; ++tip)
        r.at(tip) = AddItog(a.at(tip), b.at(tip));
    return r;
}

ItogType SumItogAll(const ItogAllType &itog)
{
    ItogType r;
    for (const ItogType &group : itog.groups)
        r = AddItog(r, group);
    return r;
}

ItogAllType AddSummaByClass(int resClass, Money amount)
{
    ItogAllType r;
    // The amount goes both into the chosen field and into the group's Summa. For example, classObo
    // with 100 gives itogObo an Obo of 100 and a Summa of 100.
    auto put = [&](int tip, Money ItogType::*field) {
        r.at(tip).*field += amount;
        r.at(tip).Summa += amount;
    };
    switch (resClass) {
    case classMash:
        put(itogSmr, &ItogType::Mash);
        break;
    case classMat:
        put(itogSmr, &ItogType::Mat);
        break;
    case classObo:
        put(itogObo, &ItogType::Obo);
        break;
    case classPer:
        put(itogSmr, &ItogType::Per);
        break;
    case classMetal:
        put(itogMetal, &ItogType::Mat);
        break;
    case classKabel:
        put(itogKabel, &ItogType::Mat);
        break;
    case classImport:
        put(itogImport, &ItogType::Mat);
        break;
    // Labour, work, unknown and empty classes add nothing here.
    default:
        break;
    }
    return r;
}

ItogAllType CountRabItog(const RabLine &line, const std::vector<ResLine> &resources, CountMode mode)
{
    const int lineClass = KodVToClass(line.KODV, line.NUM);
    // A line with an empty code contributes nothing at all.
    if (lineClass == classEmpty)
        return {};
    // A line of any class other than work is valued as price times volume in its own class, and
    // its resources are ignored.
    if (lineClass != classRabota)
        return AddSummaByClass(lineClass, line.PRICE * line.KOL);

    ItogAllType r;
    for (const ResLine &res : resources) {
        // Resources with a nonzero STATUS_COUNT are left out of the totals.
        if (res.STATUS_COUNT != 0)
            continue;
        // PerUnit values a resource by its norm per unit; the other mode uses its consumption.
        const double q = mode == CountMode::PerUnit ? res.NORMAR : res.RASHOD;
        const Money amount = res.PRICE * q;
        // Resource "000001" and the labour codes count as wages of the SMR group, and Trud
        // accumulates the quantity rather than money.
        if (res.KODR == u"000001" || IsTrudResurs(res.KODR)) {
            ItogType &smr = r.at(itogSmr);
            smr.Zp += amount;
            smr.Summa += amount;
            smr.Trud += q;
        } else {
            // Other resources are classed by their own KODV, and a bad code is reported with the
            // line's number.
            r = AddItogAll(r, AddSummaByClass(KodVToClass(res.KODV, line.NUM), amount));
        }
    }
    return r;
}

ItogType CountSkladTransp(int tip, const ItogType &row, const IDataType &koof)
{
    ItogType r = row;
    Surcharge s{};
    switch (tip) {
    case itogSmr:
        s = {koof.TranspMat, koof.SkladMat, &ItogType::Mat};
        break;
    case itogObo:
        s = {koof.TranspObo, koof.SkladObo, &ItogType::Obo};
        break;
    case itogMetal:
        s = {koof.TranspMetal, koof.SkladMetal, &ItogType::Mat};
        break;
    case itogKabel:
        s = {koof.TranspKabel, koof.SkladKabel, &ItogType::Mat};
        break;
    case itogImport:
        s = {koof.TranspImport, koof.SkladImport, &ItogType::Mat};
        break;
    default:
        // Any other total type is returned unchanged.
        return r;
    }
    const double base = (row.*s.base).toDouble();
    // A zero percentage keeps the row's existing value. For example, 2% of a Mat of 1000 gives a
    // Transp of 20.
    if (s.transp != 0)
        r.Transp = RoundMoney(s.transp * base / 100);
    if (s.sklad != 0)
        r.Sklad = RoundMoney(s.sklad * base / 100);
    // The old surcharges are taken out of Summa and the new ones put in. For example, a Summa of
    // 1000 with no old surcharges and new ones of 20 and 12 gives 1032.
    r.Summa = row.Summa - row.Transp - row.Sklad + r.Transp + r.Sklad;
    return r;
}
