/*
 * Helpers for import tests on a store in a temporary folder. newSmeta creates the parent project
 * and object rows an estimate needs. workbook writes parsed content to a file, and load runs the
 * import command the layout calls for. rows and snapshot flatten table contents into strings so
 * states before and after a load compare line by line. The sample builders fill derived amounts
 * and counts so fixtures stay consistent.
 */
#include "ImportFixture.h"

#include "estimates/SmetaWorkbookWriter.h"
#include "store/WorkingFolder.h"
#include "common/db/Statement.h"

#include <gtest/gtest.h>

ImportStore::ImportStore()
{
    // Throws, so no ImportStore exists whose store did not open.
    if (!dm.ConnectIB(dir.path()))
        throw std::runtime_error("the store does not open");
}

void ImportStore::connectNormBase()
{
    const QString base = dir.file("BaseNorm");
    NormBaseWriter::write(base, importNormBase());
    ASSERT_EQ(norm.ConnectDB(base), QString());
}

int ImportStore::newSmeta(const QString &name)
{
    // Inserts parents first: OBEKT takes the STROYKA key and SMETA the OBEKT key. Each key comes
    // from its generator, and one commit at the end makes all three rows visible. The 64-bit key
    // is returned narrowed to int.
    const int64_t stroyka = smeta().nextId("GEN_STROYKA_ID");
    smeta().execute("INSERT INTO STROYKA (KOD, NAME) VALUES (?, 'Стройка')", {stroyka});
    const int64_t obekt = smeta().nextId("GEN_OBEKT_ID");
    smeta().execute("INSERT INTO OBEKT (KOD, KOD_STROYKA, NAME) VALUES (?, ?, 'Объект')", {obekt, stroyka});
    const int64_t kod = smeta().nextId("GEN_SMETA_ID");
    smeta().execute("INSERT INTO SMETA (KOD, KOD_OBEKT, NAME) VALUES (?, ?, ?)", {kod, obekt, name});
    smeta().commit();
    return int(kod);
}

QString ImportStore::workbook(const QString &name, const ParsedSmeta &content, SmetaLayout layout)
{
    const QString path = dir.file(name);
    WriteSmetaWorkbook(path, QStringLiteral("Смета для проверки"), content, layout);
    return path;
}

std::optional<int> ImportStore::load(int kod, const QString &file, SmetaLayout layout)
{
    ui.chooseFile(file);
    // Plain layout goes through the Excel command; every other layout goes through the Kamdor one.
    // The optional result is passed on as is.
    return layout == SmetaLayout::Plain ? LoadSmetaExcelCommand(context(), kod) : LoadSmetaKamdorCommand(context(), kod);
}

QStringList ImportStore::rows(const QString &sql, const std::vector<db::Value> &params)
{
    QStringList out;
    db::Cursor c = smeta().query(sql, params);
    while (c.next()) {
        QStringList cells;
        for (int i = 0; i < c.columnCount(); ++i)
            cells << (c.isNull(i) ? QStringLiteral("<null>") : c.toString(i));
        out << cells.join(u'\t');
    }
    return out;
}

QStringList ImportStore::snapshot(int kod)
{
    QStringList out;
    const db::Value k = int32_t(kod);
    // Tables come in a fixed order, each sorted by KOD, so equal states give equal lists. The
    // resource tables are reached by joining through their parent rows of this estimate only.
    out << rows("SELECT * FROM SMETA WHERE KOD = ?", {k}) << rows("SELECT * FROM SM_RAZDEL WHERE KOD_SMETA = ? ORDER BY KOD", {k})
        << rows("SELECT * FROM LOAD_SMETA WHERE KOD_SMETA = ? ORDER BY KOD", {k})
        << rows("SELECT R.* FROM LOAD_RES R JOIN LOAD_SMETA S ON S.KOD = R.KOD_LOAD_SMETA WHERE S.KOD_SMETA = ? "
                "ORDER BY R.KOD", {k})
        << rows("SELECT * FROM SM_SMETA WHERE KOD_SMETA = ? ORDER BY KOD", {k})
        << rows("SELECT R.* FROM SM_RES R JOIN SM_SMETA S ON S.KOD = R.KOD_SM_SMETA WHERE S.KOD_SMETA = ? "
                "ORDER BY R.KOD", {k})
        << rows("SELECT * FROM ITOG_SMETA WHERE KOD_SMETA = ? ORDER BY KOD", {k});
    return out;
}

int ImportStore::status(int kod)
{
    // COALESCE turns a missing status into 0. A missing estimate row fails the expectation without
    // stopping the test.
    db::Cursor c = smeta().query("SELECT COALESCE(STATUS, 0) FROM SMETA WHERE KOD = ?", {int32_t(kod)});
    EXPECT_TRUE(c.next());
    return c.toInt(0);
}

LoadResRec sampleResource(int num, const QString &code, const QString &name, double norm, double consumption,
                          double price, const QString &kodv, const QString &tip)
{
    LoadResRec r;
    r.NUM = num;
    r.KODR = code;
    r.NAME = name;
    r.KODI = QStringLiteral("т");
    r.NORMAR = norm;
    r.RASHOD = consumption;
    r.PRICE = Money::fromDouble(price);
    // The amount is price times consumption in Money, e.g. 2.5 × 4 = 10.
    r.SUMMA = r.PRICE * consumption;
    r.KODV = kodv;
    r.TIP = tip;
    return r;
}

LoadItemRec sampleItem(int num, const QString &code, const QString &name, double kol, double price,
                       std::vector<LoadResRec> resources, const QString &kodv, const QString &tip)
{
    LoadItemRec item;
    item.NUM = num;
    item.KODE = code;
    item.NAME = name;
    item.KODI = QStringLiteral("м3");
    item.KOL = kol;
    item.PRICE = Money::fromDouble(price);
    // The unit is fixed to м3, and the amount is price times quantity, as for resources.
    item.SUMMA = item.PRICE * kol;
    item.KODV = kodv;
    item.TIP = tip;
    item.resources = std::move(resources);
    return item;
}

ParsedSmeta sampleSmeta(std::vector<LoadItemRec> items)
{
    ParsedSmeta s;
    // Counts before the move, which would otherwise leave nothing to count: items with 2 and 3
    // resources give 5.
    for (const LoadItemRec &item : items)
        s.resourceCount += int(item.resources.size());
    s.items = std::move(items);
    return s;
}

NormBaseContent importNormBase()
{
    NormBaseContent base;
    const auto rate = [&](const char *kodE, const char *kodV, const char *tip, const char *tipBook) {
        NormRate r;
        // Keys are 1-based in order of adding, kept separately for rates (1 to 3) and materials (1
        // to 4).
        r.Kod = int(base.rates.size()) + 1;
        r.KodE = QString::fromUtf8(kodE);
        r.KodV = QString::fromUtf8(kodV);
        r.Tip = QString::fromUtf8(tip);
        r.TipBook = QString::fromUtf8(tipBook);
        r.NameP = QStringLiteral("Расценка ") + r.KodE;
        base.rates.push_back(r);
    };
    rate("Е1-1", "05", "E", "1");
    rate("E2-1", "06", "F", "2");
    rate("С101", "99", "X", "9");
    const auto material = [&](const char *kodM, const char *kodR, const char *res, const char *kodV, const char *tip,
                              const char *tipBook) {
        NormMaterial m;
        m.Kod = int(base.materials.size()) + 1;
        m.KodM = QString::fromUtf8(kodM);
        m.KodR = QString::fromUtf8(kodR);
        m.Res = QString::fromUtf8(res);
        m.KodV = QString::fromUtf8(kodV);
        m.Tip = QString::fromUtf8(tip);
        m.TipBook = QString::fromUtf8(tipBook);
        m.NameP = QStringLiteral("Материал ") + m.KodM;
        base.materials.push_back(m);
    };
    material("С101", "", "1", "13", "M", "3");
    material("Е1-1", "", "1", "98", "Y", "8");
    // Only the last two materials carry a resource code and a Res of 0. These are the ones the
    // header calls the resource view.
    material("101-0001", "021950", "0", "00", "T", "4");
    material("101-0002", "030101", "0", "37", "S", "5");
    return base;
}
