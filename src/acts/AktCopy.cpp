/*
 * Copies one project from the estimate store into an acts database. AktCopy prepares every read
 * and insert statement once; copy walks objects, then their estimates, and copyLines handles each
 * estimate. copyLines first reads all of the estimate's resources grouped by line, then goes
 * through the lines: a work-class line writes its resources to AKT_RES and feeds each one into
 * AktMatGathering, while any other line feeds itself into the gathering. The gathered materials
 * are written after the lines. New keys come from one KeyBlock per acts table, and the counts
 * accumulate in m_result.
 */
#include "acts/AktCopy.h"

#include "calc/CountFun.h"

#include "acts/AktMatGathering.h"
#include "acts/KeyBlock.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/money/RoundFun.h"

#include <QHash>
#include <cmath>

namespace {

// The resource class of a determinant code; a code that is no whole number stops the
// sending with the code and where it stands.
int resourceClass(const QString &kodv, const QString &where)
{
    // A KodVError is turned into an AktSendError that names the bad code and where it stands, so
    // the whole copy stops at the first such line or resource.
    try {
        return KodVToClass(kodv);
    } catch (const KodVError &) {
        throw AktSendError(QStringLiteral("Код определителя \"%1\" не является целым числом: %2.").arg(kodv, where));
    }
}

// NULL is written as NULL; anything else is written as its text.
db::Value textOf(const db::Cursor &c, int i)
{
    return c.isNull(i) ? db::Value(db::Null{}) : db::Value(c.toString(i));
}

// The same as textOf, but the text is sent as a text blob.
db::Value blobOf(const db::Cursor &c, int i)
{
    return c.isNull(i) ? db::Value(db::Null{}) : db::Value(db::TextBlob{c.toString(i)});
}

// A quantity of the estimate store (a double there) as stored here: 6 decimals, half away from zero.
int64_t millionths(const db::Cursor &c, int i)
{
    // NULL reads as 0 here, unlike quantityOf; 2.5 becomes 2,500,000.
    return c.isNull(i) ? 0 : std::llround(RoundKol(c.toDouble(i)) * 1e6);
}

db::Value quantityOf(const db::Cursor &c, int i)
{
    // A Decimal of scale 6 built from the rounded millionths, so 2.5 is stored as 2.500000; NULL
    // stays NULL.
    return c.isNull(i) ? db::Value(db::Null{}) : db::Value(db::Decimal{millionths(c, i), 6});
}

db::Value moneyOf(const db::Cursor &c, int i)
{
    return c.isNull(i) ? db::Value(db::Null{}) : db::Value(c.toDecimal(i));
}

// NULL gives a default Money, which is the price the gathering sees for such a resource or line.
Money priceOf(const db::Cursor &c, int i)
{
    return c.isNull(i) ? Money() : Money::fromDecimal(c.toDecimal(i));
}

// An empty text is written as NULL.
db::Value textOrNull(const QString &text)
{
    return text.isEmpty() ? db::Value(db::Null{}) : db::Value(text);
}

// A key of 0 means that none was taken, so the fallback value is written instead.
db::Value keyOr(int64_t key, const db::Value &otherwise)
{
    return key ? db::Value(key) : otherwise;
}

// A resource's column values as AKT_RES receives them, together with the same resource as a row
// for material gathering.
struct Resource
{
    db::Value KODR, KODM, NAME, NORMAR, RASHOD, PRICE, SUMMA, KODV, KODI;
    AktMatRow mat;
};

class AktCopy
{
public:
    AktCopy(db::Connection &smeta, db::Connection &work, UserInteraction &ui)
        : m_ui(ui),
          m_objects(smeta.prepare(QStringLiteral("SELECT KOD, NUM, NAME FROM OBEKT WHERE KOD_STROYKA = ? ORDER BY KOD"))),
          m_estimates(smeta.prepare(QStringLiteral("SELECT KOD, NUM, NAME FROM SMETA WHERE KOD_OBEKT = ? ORDER BY NUM, KOD"))),
          m_lines(smeta.prepare(QStringLiteral("SELECT KOD, KOD_RAZDEL, NUM, KODE, NAME, KODI, KOL, PRICE, SUMMA, KODV, "
                                               "TIPBOOK, TIP FROM SM_SMETA WHERE KOD_SMETA = ? ORDER BY NUM, KOD"))),
          m_resources(smeta.prepare(QStringLiteral(
              "SELECT R.KOD_SM_SMETA, R.KODR, R.KODM, R.NAME, R.NORMAR, R.RASHOD, R.PRICE, R.SUMMA, R.KODV, R.KODI "
              "FROM SM_RES R JOIN SM_SMETA S ON S.KOD = R.KOD_SM_SMETA WHERE S.KOD_SMETA = ? "
              "ORDER BY R.KOD_SM_SMETA, R.NUM, R.KOD"))),
          m_count(smeta.prepare(QStringLiteral("SELECT COUNT(*) FROM SMETA S JOIN OBEKT O ON O.KOD = S.KOD_OBEKT "
                                               "WHERE O.KOD_STROYKA = ?"))),
          m_addObekt(work.prepare(QStringLiteral("INSERT INTO AKT_OBEKT (KOD, NUM, NAME, KOD_AKT_STROYKA) VALUES (?, ?, ?, ?)"))),
          m_addSmeta(work.prepare(QStringLiteral("INSERT INTO AKT_SMETA (KOD, KOD_AKT_OBEKT, NUM, NAME) VALUES (?, ?, ?, ?)"))),
          m_addRab(work.prepare(QStringLiteral("INSERT INTO AKT_RAB (KOD, KOD_AKT_SMETA, KOD_RAZDEL, NUM, KODE, NAME, KODI, "
                                               "KOL, PRICE, SUMMA, KODV, TIPBOOK, TIP, KOD_AKT_MAT) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          m_addRes(work.prepare(QStringLiteral("INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, KODR, KODM, NAME, NORMAR, RASHOD, "
                                               "PRICE, SUMMA, KODV, KODI, KOD_AKT_MAT) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          m_addMat(work.prepare(QStringLiteral("INSERT INTO AKT_MAT (KOD, KOD_AKT_SMETA, RAZDEL, KODR, KODM, KODV, KODI, "
                                               "NAME, KOL, PRICE, SUMMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          m_addRazdel(work.prepare(QStringLiteral("INSERT INTO AKT_RAZDEL (KOD, KOD_AKT_SMETA, NUM, NUM_KOD, NAME, ED_ISM, "
                                                  "KOL) VALUES (?, ?, ?, ?, ?, ?, ?)"))),
          m_obekts(work, QStringLiteral("GEN_AKT_OBEKT_ID"), 10), m_smetas(work, QStringLiteral("GEN_AKT_SMETA_ID"), 10),
          m_rabs(work, QStringLiteral("GEN_AKT_RAB_ID")), m_ress(work, QStringLiteral("GEN_AKT_RES_ID")),
          m_mats(work, QStringLiteral("GEN_AKT_MAT_ID")), m_razdels(work, QStringLiteral("GEN_AKT_RAZDEL_ID"), 50)
    {
    }

    // The estimate count of the whole project sizes the progress, and its cursor is closed before
    // the walk opens any other.
    AktCopyResult copy(int kodStroyka)
    {
        db::Cursor count = m_count.open({kodStroyka});
        count.next();
        ProgressScope progress(m_ui, count.toInt(0));
        count.close();
        // rowsOf reads each list whole into a vector, so a statement's cursor is finished before
        // the inner loop reopens statements.
        for (const auto &[kod, num, name] : rowsOf(m_objects, kodStroyka)) {
            m_ui.status(QStringLiteral("Объект:") + name);
            // The object gets a new acts key; KOD_AKT_STROYKA keeps the project's own key.
            const int64_t obekt = m_obekts.next();
            m_addObekt.execute({obekt, num, name, kodStroyka});
            ++m_result.objects;
            for (const auto &[kodSmeta, numSmeta, nameSmeta] : rowsOf(m_estimates, kod)) {
                m_ui.status(QStringLiteral("Смета: ") + nameSmeta);
                const int64_t smeta = m_smetas.next();
                m_addSmeta.execute({smeta, obekt, numSmeta, nameSmeta});
                ++m_result.estimates;
                copyLines(kodSmeta, smeta, nameSmeta);
                // Progress moves once per estimate, which matches what m_count counted.
                progress.step();
            }
        }
        return m_result;
    }

private:
    struct Named
    {
        int kod;
        QString num, name;
    };

    static std::vector<Named> rowsOf(db::Statement &statement, int parent)
    {
        std::vector<Named> rows;
        db::Cursor c = statement.open({parent});
        while (c.next())
            rows.push_back({c.toInt(0), c.toString(1), c.toString(2)});
        return rows;
    }

    // One query per estimate instead of one per line: the resources are grouped by their line key
    // (column 0) and keep their NUM, KOD order within each line.
    QHash<int, std::vector<Resource>> resourcesOf(int kodSmeta)
    {
        QHash<int, std::vector<Resource>> byLine;
        db::Cursor c = m_resources.open({kodSmeta});
        while (c.next()) {
            Resource r{textOf(c, 1), textOf(c, 2), blobOf(c, 3), quantityOf(c, 4), quantityOf(c, 5), moneyOf(c, 6),
                       moneyOf(c, 7), textOf(c, 8), textOf(c, 9), {}};
            // A NULL KODR stays empty in the gathered row, and the error text below then names the
            // resource by KODM; the material quantity is RASHOD (column 5), not NORMAR.
            r.mat.KODR = c.isNull(1) ? std::nullopt : std::optional<QString>(c.toString(1));
            r.mat.KODM = c.toString(2);
            r.mat.KODV = c.toString(8);
            r.mat.KODI = c.toString(9);
            r.mat.NAME = c.toString(3);
            r.mat.kolMillionths = millionths(c, 5);
            r.mat.PRICE = priceOf(c, 6);
            byLine[c.toInt(0)].push_back(std::move(r));
        }
        return byLine;
    }

    void copyLines(int kodSmeta, int64_t smeta, const QString &smetaName)
    {
        // The resources are read before the line cursor is opened, so that only one cursor of the
        // estimate store is in use at a time.
        const QHash<int, std::vector<Resource>> resources = resourcesOf(kodSmeta);
        // The gathering draws AKT_MAT keys from m_mats through this callback.
        AktMatGathering gathering([this] { return m_mats.next(); });
        // Section key 0 means that no "Z" line has been met yet in this estimate; until then each
        // line keeps its own KOD_RAZDEL.
        int64_t razdel = 0;
        int razdelNum = 0;
        db::Cursor c = m_lines.open({kodSmeta});
        while (c.next()) {
            const int64_t rab = m_rabs.next();
            const QString kodv = c.toString(9);
            const QString tip = c.toString(11).trimmed();
            // The class is checked for every line, "Z" lines included, before anything of that
            // line is written; a failure throws out of the copy with part of it already written in
            // the caller's transaction.
            const int klass = resourceClass(kodv, QStringLiteral("смета \"%1\", строка № %2").arg(smetaName, c.toString(2)));
            // A line with an empty TIP is still copied; it only sets the flag.
            if (tip.isEmpty())
                m_result.unprocessed = true;
            // Sections are numbered 1, 2, … within the estimate, and their names are cut to 250
            // characters; razdel is set before the line is written, so the "Z" line itself lands
            // in its new section.
            if (tip == u'Z') {
                razdel = m_razdels.next();
                ++razdelNum;
                m_addRazdel.execute({razdel, smeta, QString::number(razdelNum), razdelNum, c.toString(4).left(250),
                                     textOf(c, 5), quantityOf(c, 6)});
                ++m_result.sections;
            }
            // Stays 0 for work lines, which the line row then writes as a NULL KOD_AKT_MAT.
            int64_t mat = 0;
            if (klass == classRabota) {
                // A line without resources gets an empty vector and writes none.
                for (const Resource &r : resources.value(c.toInt(0))) {
                    const int64_t res = m_ress.next();
                    AktMatRow gathered = r.mat;
                    // Each resource's material class comes from its own KODV, not from the line's.
                    gathered.RAZDEL = resourceClass(gathered.KODV,
                                                    QStringLiteral("смета \"%1\", строка № %2, ресурс %3")
                                                        .arg(smetaName, c.toString(2), gathered.KODR.value_or(gathered.KODM)));
                    // The AKT_MAT key this resource row points to, whether it is a new material or
                    // one already gathered.
                    const int64_t resMat = gathering.addResource(gathered);
                    m_addRes.execute({res, rab, r.KODR, r.KODM, r.NAME, r.NORMAR, r.RASHOD, r.PRICE, r.SUMMA, r.KODV,
                                      r.KODI, resMat});
                    ++m_result.resources;
                }
            } else {
                // A line outside the work class is a material in its own right: KODM from KODE,
                // with the line's KOL and PRICE.
                AktMatRow line;
                line.RAZDEL = klass;
                line.KODM = c.toString(3);
                line.KODV = kodv;
                line.KODI = c.toString(5);
                line.NAME = c.toString(4);
                line.kolMillionths = millionths(c, 6);
                line.PRICE = priceOf(c, 7);
                mat = gathering.addLine(line);
            }
            // KOD_RAZDEL holds the current section's acts key once a "Z" line is met; before that
            // it holds the line's own value.
            m_addRab.execute({rab, smeta, keyOr(razdel, textOf(c, 1)), textOf(c, 2), textOf(c, 3), blobOf(c, 4),
                              textOf(c, 5), quantityOf(c, 6), moneyOf(c, 7), moneyOf(c, 8), textOf(c, 9), textOf(c, 10),
                              textOf(c, 11), keyOr(mat, db::Null{})});
            ++m_result.lines;
        }
        // Materials are written only after every line of the estimate, in the order the gathering
        // holds them, with their sums computed by the row itself.
        for (const AktMatRow &m : gathering.rows()) {
            // A basis code longer than the column keeps its first characters; it was gathered whole.
            m_addMat.execute({m.KOD, smeta, m.RAZDEL, m.KODR ? db::Value(*m.KODR) : db::Value(db::Null{}),
                              textOrNull(m.KODM.left(15)), textOrNull(m.KODV), textOrNull(m.KODI), db::TextBlob{m.NAME},
                              db::Decimal{m.kolMillionths, 6}, m.PRICE.toDecimal(), m.summa().toDecimal()});
            ++m_result.materials;
        }
    }

    UserInteraction &m_ui;
    db::Statement m_objects, m_estimates, m_lines, m_resources, m_count;
    db::Statement m_addObekt, m_addSmeta, m_addRab, m_addRes, m_addMat, m_addRazdel;
    KeyBlock m_obekts, m_smetas, m_rabs, m_ress, m_mats, m_razdels;
    AktCopyResult m_result;
};

} // namespace

// A new AktCopy for each call, so the counts in the result cover only this project.
AktCopyResult CopyStroykaToAkt(db::Connection &smeta, db::Connection &work, int kodStroyka, UserInteraction &ui)
{
    return AktCopy(smeta, work, ui).copy(kodStroyka);
}
