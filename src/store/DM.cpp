#include "store/DM.h"

#include "common/db/DatabaseSettings.h"
#include "common/IniFile.h"
#include "common/RegionalFormat.h"
#include "common/UserInteraction.h"
#include "store/BackupSet.h"
#include "store/WorkingFolder.h"
#include "common/dataset/IBFun.h"

TfmDM::TfmDM(UserInteraction &ui) : m_ui(ui) {}

TfmDM::~TfmDM()
{
    CloseIB();
    DisConnectIB();
}

bool TfmDM::ConnectIB(const QString &workDir)
{
    DisConnectIB();
    m_workDir = workDir;
    const IniFile ini(WorkingFolder::iniPath(workDir));
    const QString base = WorkingFolder::baseDir(workDir);
    try {
        m_smeta = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SMETA.FDB")));
        m_spuser = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPUSER.FDB")));
        m_sprav = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPRAV.FDB")));
    } catch (const db::Error &e) {
        m_ui.error(QStringLiteral("Ошибка соединения с базой данных") + QStringLiteral("\n\n") + e.message());
        return false;
    }
    return true;
}

bool TfmDM::needsAktStroykaUpgrade()
{
    return !m_smeta->hasColumn(QStringLiteral("AKT_STROYKA"), QStringLiteral("KOOF"));
}

bool TfmDM::needsOrganUpgrade()
{
    return !m_spuser->hasColumn(QStringLiteral("ORGAN"), QStringLiteral("BUHGALTER")) ||
           !m_spuser->hasColumn(QStringLiteral("ORGAN"), QStringLiteral("NDS_INN"));
}

bool TfmDM::needsKodrUpgrade(const QString &table)
{
    db::Cursor width = m_smeta->query(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                     "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = 'KODR'"),
                                      {table});
    return width.next() && width.toInt(0) < 6;
}

void TfmDM::copyBeforeUpgrade()
{
    const bool smeta = needsAktStroykaUpgrade() || needsKodrUpgrade(QStringLiteral("LOAD_RES")) ||
                       needsKodrUpgrade(QStringLiteral("SM_RES"));
    const bool spuser = needsOrganUpgrade();
    if (!smeta && !spuser)
        return;
    const IniFile ini(WorkingFolder::iniPath(m_workDir));
    std::vector<BackupItem> items;
    for (const auto &[needed, store] : {std::pair{smeta, "SMETA.FDB"}, std::pair{spuser, "SPUSER.FDB"}}) {
        const QString path = WorkingFolder::baseDir(m_workDir) + u'/' + QLatin1String(store);
        if (needed)
            items.push_back({databaseParams(ini, path), QStringLiteral("BASE/") + QLatin1String(store), path});
    }
    BackupSet::copyBeforeUpgrade(m_workDir, items);
}

bool TfmDM::UpgradeAktStroyka()
{
    if (!needsAktStroykaUpgrade())
        return false;
    m_smeta->execute(QStringLiteral("ALTER TABLE AKT_STROYKA ADD KOOF BLOB SUB_TYPE 1 SEGMENT SIZE 250"));
    m_smeta->commit();
    return true;
}

bool TfmDM::UpgradeOrgan()
{
    if (!needsOrganUpgrade())
        return false;
    bool changed = false;
    if (!m_spuser->hasColumn(QStringLiteral("ORGAN"), QStringLiteral("BUHGALTER"))) {
        m_spuser->execute(QStringLiteral("ALTER TABLE ORGAN ADD BUHGALTER VARCHAR(30)"));
        m_spuser->commit();
        changed = true;
    }
    if (!m_spuser->hasColumn(QStringLiteral("ORGAN"), QStringLiteral("NDS_INN"))) {
        m_spuser->execute(QStringLiteral("ALTER TABLE ORGAN ADD NDS_INN VARCHAR(12)"));
        m_spuser->commit();
        changed = true;
    }
    return changed;
}

bool TfmDM::UpgradeKodr()
{
    bool changed = false;
    for (const char *table : {"LOAD_RES", "SM_RES"}) {
        if (!needsKodrUpgrade(QString::fromLatin1(table)))
            continue;
        m_smeta->execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN KODR TYPE VARCHAR(6)").arg(table));
        m_smeta->commit();
        m_smeta->execute(QStringLiteral("UPDATE %1 SET KODR = LPAD(KODR, 6, '0') "
                                          "WHERE KODR SIMILAR TO '[0-9]+' AND CHAR_LENGTH(KODR) < 6")
                               .arg(table));
        m_smeta->commit();
        changed = true;
    }
    return changed;
}

void TfmDM::createDataSets()
{
    const auto make = [this](db::Connection *c, const char *table, const char *generator, const QString &sql) {
        auto d = std::make_unique<DataSet>(c, QLatin1String(table), QLatin1String(generator));
        d->setSelect(sql);
        QObject::connect(d.get(), &DataSet::errorOccurred, [this](const QString &message) { m_ui.error(message); });
        return d;
    };
    db::Connection *smeta = m_smeta.get();
    db::Connection *spuser = m_spuser.get();
    db::Connection *sprav = m_sprav.get();
    m_stroyka = make(smeta, "STROYKA", "GEN_STROYKA_ID", QStringLiteral("SELECT * FROM STROYKA ORDER BY KOD"));
    m_obekt = make(smeta, "OBEKT", "GEN_OBEKT_ID", QStringLiteral("SELECT * FROM OBEKT ORDER BY KOD"));
    m_smetaRows = make(smeta, "SMETA", "GEN_SMETA_ID", QStringLiteral("SELECT * FROM SMETA ORDER BY KOD"));
    m_smRazdel = make(smeta, "SM_RAZDEL", "GEN_SM_RAZDEL_ID", QStringLiteral("SELECT * FROM SM_RAZDEL"));
    m_smSmeta = make(smeta, "SM_SMETA", "GEN_SM_SMETA_ID", QStringLiteral("SELECT * FROM SM_SMETA"));
    m_smRes = make(smeta, "SM_RES", "GEN_SM_RES_ID",
                   QStringLiteral("SELECT * FROM SM_RES WHERE KOD_SM_SMETA = ? ORDER BY NUM"));
    m_smRes->setMaster(m_smSmeta.get(), {QStringLiteral("KOD")});
    m_loadSmeta = make(smeta, "LOAD_SMETA", "GEN_LOAD_SMETA_ID", QStringLiteral("SELECT * FROM LOAD_SMETA"));
    m_loadRes = make(smeta, "LOAD_RES", "GEN_LOAD_RES_ID",
                     QStringLiteral("SELECT * FROM LOAD_RES WHERE KOD_LOAD_SMETA = ? ORDER BY NUM"));
    m_loadRes->setMaster(m_loadSmeta.get(), {QStringLiteral("KOD")});
    m_itogSmeta = make(smeta, "ITOG_SMETA", "GEN_ITOG_SMETA_ID", QStringLiteral("SELECT * FROM ITOG_SMETA"));
    m_aktStroyka = make(smeta, "AKT_STROYKA", "GEN_AKT_STROYKA_ID", QStringLiteral("SELECT * FROM AKT_STROYKA ORDER BY KOD"));
    m_organ = make(spuser, "ORGAN", "GEN_ORGAN_ID", QStringLiteral("SELECT * FROM ORGAN"));
    m_dogovor = make(spuser, "DOGOVOR", "GEN_DOGOVOR_ID", QStringLiteral("SELECT * FROM DOGOVOR"));
    for (const char *organ : {"KOD_ORGAN_ZAKAZ", "KOD_ORGAN_PODR"})
        m_dogovor->setDisplay(QLatin1String(organ), [this](const QVariant &v) {
            // Asked while a grid paints, where no message can be shown: a failed look-up
            // shows the key itself.
            try {
                return GetOrganName(v.toString());
            } catch (const std::exception &) {
                return v.toString();
            }
        });
    m_spYear = make(sprav, "SP_YEAR", "GEN_SP_YEAR_ID", QStringLiteral("SELECT * FROM SP_YEAR ORDER BY KOD"));
    m_spMonth = make(sprav, "SP_MONTH", "GEN_SP_MONTH_ID", QStringLiteral("SELECT * FROM SP_MONTH"));
    m_spItog = make(sprav, "SP_ITOG", "GEN_SP_ITOG_ID", QStringLiteral("SELECT * FROM SP_ITOG"));
    m_spOpred = make(sprav, "SP_OPRED", "GEN_SP_OPRED_ID", QStringLiteral("SELECT * FROM SP_OPRED ORDER BY KODV"));
    for (DataSet *d : {m_smRazdel.get(), m_spItog.get(), m_itogSmeta.get()})
        d->setRefreshAfterPost(false);
}

std::vector<std::unique_ptr<DataSet> *> TfmDM::dataSets()
{
    // Masters before their details.
    return {&m_stroyka, &m_obekt,   &m_smetaRows, &m_smRazdel, &m_smSmeta, &m_smRes,  &m_loadSmeta, &m_loadRes,
            &m_itogSmeta, &m_aktStroyka, &m_organ, &m_dogovor,   &m_spYear,   &m_spMonth, &m_spItog, &m_spOpred};
}

void TfmDM::upgradeStores()
{
    copyBeforeUpgrade();
    UpgradeAktStroyka();
    UpgradeOrgan();
    UpgradeKodr();
}

void TfmDM::OpenIB()
{
    upgradeStores();
    createDataSets();
    for (std::unique_ptr<DataSet> *d : dataSets())
        (*d)->open();
}

void TfmDM::CloseIB()
{
    auto sets = dataSets();
    for (auto d = sets.rbegin(); d != sets.rend(); ++d)
        (*d)->reset();
}

void TfmDM::DisConnectIB()
{
    try {
        m_spuser.reset();
        m_sprav.reset();
        m_smeta.reset();
    } catch (const db::Error &) {
        m_ui.error(QStringLiteral("Ошибка разединения с базой данных"));
    }
}

QString TfmDM::lookupName(db::Connection *connection, const QString &table, const QString &kod)
{
    if (kod.trimmed().isEmpty())
        return QStringLiteral("-");
    return LookupValue(*connection, table, QStringLiteral("KOD"), kod, QStringLiteral("NAME"));
}

QString TfmDM::GetMonthName(const QString &kod)
{
    return lookupName(m_sprav.get(), QStringLiteral("SP_MONTH"), kod).toUpper();
}

QString TfmDM::GetYearName(const QString &kod)
{
    return lookupName(m_sprav.get(), QStringLiteral("SP_YEAR"), kod);
}

QString TfmDM::GetOrganName(const QString &kod)
{
    return lookupName(m_spuser.get(), QStringLiteral("ORGAN"), kod);
}

DogovorInfoRec TfmDM::GetDogovorInfo(int kod)
{
    DogovorInfoRec rec;
    db::Cursor c = QuerySelectWhere(*m_spuser, QStringLiteral("DOGOVOR"), {QStringLiteral("KOD")}, {QString::number(kod)});
    if (!c.next())
        return rec;
    rec.iKodDogovor = c.toInt("KOD");
    rec.DogNum = c.toString("DOG_NUM");
    rec.DogDate = RegionalFormat::current().dateToText(c.toDate("DOG_DATE"));
    rec.StroykaName = c.toString("STROYKA_NAME");
    rec.Summa = c.toDecimal("SUMMA");
    return rec;
}

OrganInfoRec TfmDM::GetOrganInfo(int kod)
{
    OrganInfoRec rec;
    db::Cursor c = QuerySelectWhere(*m_spuser, QStringLiteral("ORGAN"), {QStringLiteral("KOD")}, {QString::number(kod)});
    if (!c.next())
        return rec;
    rec.iKodOrgan = c.toInt("KOD");
    rec.Name = c.toString("NAME");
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
