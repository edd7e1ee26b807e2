/*
 * Holds three database connections (SMETA.FDB, SPUSER.FDB and SPRAV.FDB in the working folder's
 * base directory) and the datasets over their tables. The expected order is ConnectIB, then
 * OpenIB, which upgrades the schema, creates the datasets and opens them. CloseIB destroys the
 * datasets and DisConnectIB drops the connections; the destructor does both, in that order. The
 * Get… helpers query the connections directly and need no dataset.
 */
#include "estimates/DM.h"

#include "common/db/DatabaseSettings.h"
#include "common/IniFile.h"
#include "common/RegionalFormat.h"
#include "common/UserInteraction.h"
#include "estimates/WorkingFolder.h"
#include "common/dataset/IBFun.h"

TfmDM::TfmDM(UserInteraction &ui) : m_ui(ui) {}

TfmDM::~TfmDM()
{
    // Datasets are destroyed before connections, since they hold raw pointers to them.
    CloseIB();
    DisConnectIB();
}

bool TfmDM::ConnectIB(const QString &workDir)
{
    // Earlier connections are dropped first. If a later open fails, those already opened in this
    // call stay assigned.
    DisConnectIB();
    const IniFile ini(WorkingFolder::iniPath(workDir));
    const QString base = WorkingFolder::baseDir(workDir);
    try {
        // All three use the same ini settings and differ only in the database file.
        ibdbSmeta = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SMETA.FDB")));
        ibdbSpuser = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPUSER.FDB")));
        ibdbSprav = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPRAV.FDB")));
    } catch (const db::Error &e) {
        m_ui.error(QStringLiteral("Ошибка соединения с базой данных") + QStringLiteral("\n\n") + e.message());
        return false;
    }
    return true;
}

bool TfmDM::UpgradeAktStroyka()
{
    // Runs only while the column is missing and returns whether it changed the schema. The commit
    // makes the column exist for the datasets OpenIB creates next.
    if (ibdbSmeta->hasColumn(QStringLiteral("AKT_STROYKA"), QStringLiteral("KOOF")))
        return false;
    ibdbSmeta->execute(QStringLiteral("ALTER TABLE AKT_STROYKA ADD KOOF BLOB SUB_TYPE 1 SEGMENT SIZE 250"));
    ibdbSmeta->commitRetaining();
    return true;
}

bool TfmDM::UpgradeOrgan()
{
    bool changed = false;
    // Each column is checked on its own, so a table that already has one of them gets only the
    // other.
    if (!ibdbSpuser->hasColumn(QStringLiteral("ORGAN"), QStringLiteral("BUHGALTER"))) {
        ibdbSpuser->execute(QStringLiteral("ALTER TABLE ORGAN ADD BUHGALTER VARCHAR(30)"));
        ibdbSpuser->commitRetaining();
        changed = true;
    }
    if (!ibdbSpuser->hasColumn(QStringLiteral("ORGAN"), QStringLiteral("NDS_INN"))) {
        ibdbSpuser->execute(QStringLiteral("ALTER TABLE ORGAN ADD NDS_INN VARCHAR(12)"));
        ibdbSpuser->commitRetaining();
        changed = true;
    }
    return changed;
}

bool TfmDM::UpgradeKodr()
{
    bool changed = false;
    for (const char *table : {"LOAD_RES", "SM_RES"}) {
        // Reads the declared character length of KODR from the Firebird system tables
        // RDB$RELATION_FIELDS and RDB$FIELDS.
        db::Cursor width = ibdbSmeta->query(
            QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                           "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = 'KODR'"),
            {QString::fromLatin1(table)});
        // A table without a KODR row, or one already at least 6 wide, is left alone.
        if (!width.next() || width.toInt(0) >= 6)
            continue;
        // The cursor is closed before the ALTER runs on the same connection.
        width.close();
        // The table name always comes from the fixed pair above.
        ibdbSmeta->execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN KODR TYPE VARCHAR(6)").arg(table));
        ibdbSmeta->commitRetaining();
        // Runs after the widening is committed, so six characters fit. Purely numeric codes are
        // padded with leading zeros, e.g. "123" becomes "000123"; codes with any non-digit are
        // untouched.
        ibdbSmeta->execute(QStringLiteral("UPDATE %1 SET KODR = LPAD(KODR, 6, '0') "
                                          "WHERE KODR SIMILAR TO '[0-9]+' AND CHAR_LENGTH(KODR) < 6")
                               .arg(table));
        ibdbSmeta->commitRetaining();
        changed = true;
    }
    return changed;
}

void TfmDM::createDataSets()
{
    const auto make = [](db::Connection *c, const char *table, const char *generator, const QString &sql) {
        auto d = std::make_unique<DataSet>(c, QLatin1String(table), QLatin1String(generator));
        d->setSelect(sql);
        return d;
    };
    db::Connection *smeta = ibdbSmeta.get();
    db::Connection *spuser = ibdbSpuser.get();
    db::Connection *sprav = ibdbSprav.get();
    ibStroyka = make(smeta, "STROYKA", "GEN_STROYKA_ID", QStringLiteral("SELECT * FROM STROYKA ORDER BY KOD"));
    ibObekt = make(smeta, "OBEKT", "GEN_OBEKT_ID", QStringLiteral("SELECT * FROM OBEKT ORDER BY KOD"));
    ibSmeta = make(smeta, "SMETA", "GEN_SMETA_ID", QStringLiteral("SELECT * FROM SMETA ORDER BY KOD"));
    ibSmRazdel = make(smeta, "SM_RAZDEL", "GEN_SM_RAZDEL_ID", QStringLiteral("SELECT * FROM SM_RAZDEL"));
    ibSmSmeta = make(smeta, "SM_SMETA", "GEN_SM_SMETA_ID", QStringLiteral("SELECT * FROM SM_SMETA"));
    ibSmRes = make(smeta, "SM_RES", "GEN_SM_RES_ID",
                   QStringLiteral("SELECT * FROM SM_RES WHERE KOD_SM_SMETA = ? ORDER BY NUM"));
    // The ? in the SM_RES select is filled from the master's KOD, so resource rows follow the
    // current SM_SMETA row; LOAD_RES does the same with LOAD_SMETA.
    ibSmRes->setMaster(ibSmSmeta.get(), {QStringLiteral("KOD")});
    ibLoadSmeta = make(smeta, "LOAD_SMETA", "GEN_LOAD_SMETA_ID", QStringLiteral("SELECT * FROM LOAD_SMETA"));
    ibLoadRes = make(smeta, "LOAD_RES", "GEN_LOAD_RES_ID",
                     QStringLiteral("SELECT * FROM LOAD_RES WHERE KOD_LOAD_SMETA = ? ORDER BY NUM"));
    ibLoadRes->setMaster(ibLoadSmeta.get(), {QStringLiteral("KOD")});
    ibItogSmeta = make(smeta, "ITOG_SMETA", "GEN_ITOG_SMETA_ID", QStringLiteral("SELECT * FROM ITOG_SMETA"));
    ibAktStroyka = make(smeta, "AKT_STROYKA", "GEN_AKT_STROYKA_ID", QStringLiteral("SELECT * FROM AKT_STROYKA ORDER BY KOD"));
    ibOrgan = make(spuser, "ORGAN", "GEN_ORGAN_ID", QStringLiteral("SELECT * FROM ORGAN"));
    ibDogovor = make(spuser, "DOGOVOR", "GEN_DOGOVOR_ID", QStringLiteral("SELECT * FROM DOGOVOR"));
    for (const char *organ : {"KOD_ORGAN_ZAKAZ", "KOD_ORGAN_PODR"})
        ibDogovor->setDisplay(QLatin1String(organ), [this](const QVariant &v) { return GetOrganName(v.toString()); });
    ibSPYear = make(sprav, "SP_YEAR", "GEN_SP_YEAR_ID", QStringLiteral("SELECT * FROM SP_YEAR ORDER BY KOD"));
    ibSPMonth = make(sprav, "SP_MONTH", "GEN_SP_MONTH_ID", QStringLiteral("SELECT * FROM SP_MONTH"));
    ibSPItog = make(sprav, "SP_ITOG", "GEN_SP_ITOG_ID", QStringLiteral("SELECT * FROM SP_ITOG"));
    ibSPOpred = make(sprav, "SP_OPRED", "GEN_SP_OPRED_ID", QStringLiteral("SELECT * FROM SP_OPRED ORDER BY KODV"));
    for (DataSet *d : {ibSmRazdel.get(), ibSPItog.get(), ibItogSmeta.get()})
        d->setRefreshAfterPost(false);
}

void TfmDM::OpenIB()
{
    // The upgrades run before the datasets exist, so their SELECT * picks up added columns. Their
    // results are ignored here.
    UpgradeAktStroyka();
    UpgradeOrgan();
    UpgradeKodr();
    createDataSets();
    // Each master opens before its detail: ibSmSmeta before ibSmRes, ibLoadSmeta before ibLoadRes.
    for (DataSet *d : {ibStroyka.get(), ibObekt.get(), ibSmeta.get(), ibSmRazdel.get(), ibSmSmeta.get(),
                       ibSmRes.get(), ibAktStroyka.get(), ibLoadSmeta.get(), ibLoadRes.get(), ibItogSmeta.get(),
                       ibOrgan.get(), ibDogovor.get(), ibSPYear.get(), ibSPMonth.get(), ibSPItog.get(),
                       ibSPOpred.get()})
        d->open();
}

void TfmDM::CloseIB()
{
    for (auto *d : {&ibSPOpred, &ibSPItog, &ibSPYear, &ibSPMonth, &ibOrgan, &ibDogovor, &ibStroyka, &ibObekt,
                    &ibSmeta, &ibSmRazdel, &ibSmSmeta, &ibSmRes, &ibAktStroyka, &ibLoadSmeta, &ibLoadRes,
                    &ibItogSmeta})
        d->reset();
}

void TfmDM::DisConnectIB()
{
    try {
        // A db::Error from one reset skips the resets after it, leaving those connections in
        // place.
        ibdbSpuser.reset();
        ibdbSprav.reset();
        ibdbSmeta.reset();
    } catch (const db::Error &) {
        m_ui.error(QStringLiteral("Ошибка разединения с базой данных"));
    }
}

QString TfmDM::lookupName(db::Connection *connection, const QString &table, const QString &kod)
{
    // A blank or whitespace-only key gives "-" without a query.
    if (kod.trimmed().isEmpty())
        return QStringLiteral("-");
    return LookupValue(*connection, table, QStringLiteral("KOD"), kod, QStringLiteral("NAME"));
}

QString TfmDM::GetMonthName(const QString &kod)
{
    // Month names are returned upper-cased; year and organisation names as stored.
    return lookupName(ibdbSprav.get(), QStringLiteral("SP_MONTH"), kod).toUpper();
}

QString TfmDM::GetYearName(const QString &kod)
{
    return lookupName(ibdbSprav.get(), QStringLiteral("SP_YEAR"), kod);
}

QString TfmDM::GetOrganName(const QString &kod)
{
    return lookupName(ibdbSpuser.get(), QStringLiteral("ORGAN"), kod);
}

DogovorInfoRec TfmDM::GetDogovorInfo(int kod)
{
    DogovorInfoRec rec;
    db::Cursor c = QuerySelectWhere(*ibdbSpuser, QStringLiteral("DOGOVOR"), {QStringLiteral("KOD")}, {QString::number(kod)});
    // A missing row gives a default-constructed record.
    if (!c.next())
        return rec;
    rec.iKodDogovor = c.toInt("KOD");
    rec.DogNum = c.toString("DOG_NUM");
    // The contract date is formatted as text in the current regional format.
    rec.DogDate = RegionalFormat::current().dateToText(c.toDate("DOG_DATE"));
    rec.StroykaName = c.toString("STROYKA_NAME");
    rec.Summa = c.toDecimal("SUMMA");
    return rec;
}

OrganInfoRec TfmDM::GetOrganInfo(int kod)
{
    OrganInfoRec rec;
    db::Cursor c = QuerySelectWhere(*ibdbSpuser, QStringLiteral("ORGAN"), {QStringLiteral("KOD")}, {QString::number(kod)});
    if (!c.next())
        return rec;
    rec.iKodOrgan = c.toInt("KOD");
    rec.Name = c.toString("NAME");
    // The column is spelled ADDRES in the table.
    rec.Adres = c.toString("ADDRES");
    rec.Telefon = c.toString("TELEFON");
    rec.RS = c.toString("RS");
    rec.Bank = c.toString("BANKNAME");
    rec.MFO = c.toString("MFO");
    rec.INN = c.toString("INN");
    rec.OKONX = c.toString("OKONX");
    rec.fioRukovod = c.toString("RUKOVOD");
    rec.fioBuhgalter = c.toString("BUHGALTER");
    rec.NDS_INN = c.toString("NDS_INN");
    return rec;
}
