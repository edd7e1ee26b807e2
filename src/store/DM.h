#pragma once

#include "common/dataset/DataSet.h"
#include "common/db/Connection.h"

#include <QString>
#include <memory>
#include <vector>

class UserInteraction;

// A contract, as the acts and reports need it.
struct DogovorInfoRec
{
    int iKodDogovor = 0;
    QString DogNum;
    QString DogDate; // the short date format of the settings
    QString StroykaName;
    db::Decimal Summa{0, 2};
};

// An organisation, as the acts and reports need it.
struct OrganInfoRec
{
    int iKodOrgan = 0;
    QString Name, Adres, Telefon, RS, Bank, MFO, INN, OKONX, NDS_INN, fioRukovod, fioBuhgalter;
};

// The data module of the estimate store: the connections to SMETA.FDB,
// SPUSER.FDB and SPRAV.FDB of a working folder, each with its one long-lived
// transaction, the shared datasets over their tables, the schema upgrades and
// the name look-ups.
class TfmDM
{
public:
    explicit TfmDM(UserInteraction &ui);
    ~TfmDM();
    TfmDM(const TfmDM &) = delete;
    TfmDM &operator=(const TfmDM &) = delete;

    // Points the three connections at BASE of the working folder and connects them,
    // as the settings file says (embedded or server, account). On failure tells
    // "Ошибка соединения с базой данных" and returns false; connections made before stay.
    bool ConnectIB(const QString &workDir);
    // The schema upgrades of the three stores, in their order: whatever opens a store
    // (the window, every kamdor-cli verb, the demo) runs them right after connecting.
    // A store that needs one is first copied into SAVES (BackupSet::copyBeforeUpgrade).
    void upgradeStores();
    // Upgrades the stores and opens the datasets.
    void OpenIB();
    void CloseIB();
    void DisConnectIB();
    bool isConnected() const { return m_smeta && m_spuser && m_sprav; }

    // Adds AKT_STROYKA.KOOF when missing; true when it was added.
    bool UpgradeAktStroyka();
    // Adds ORGAN.BUHGALTER and ORGAN.NDS_INN when missing; true when anything was added.
    bool UpgradeOrgan();
    // Widens LOAD_RES.KODR and SM_RES.KODR of an older store to six characters and pads
    // the digit-only codes stored there with zeros; true when anything was changed.
    bool UpgradeKodr();

    QString GetMonthName(const QString &kod);
    QString GetYearName(const QString &kod);
    QString GetOrganName(const QString &kod);
    DogovorInfoRec GetDogovorInfo(int kod);
    OrganInfoRec GetOrganInfo(int kod);

    // The connections; nullptr while not connected.
    db::Connection *ibdbSmeta() const { return m_smeta.get(); }
    db::Connection *ibdbSpuser() const { return m_spuser.get(); }
    db::Connection *ibdbSprav() const { return m_sprav.get(); }

    // The datasets, by owner; nullptr until OpenIB. The estimates (SMETA.FDB):
    DataSet *ibStroyka() const { return m_stroyka.get(); }
    DataSet *ibObekt() const { return m_obekt.get(); }
    DataSet *ibSmeta() const { return m_smetaRows.get(); }
    DataSet *ibSmRazdel() const { return m_smRazdel.get(); }
    DataSet *ibSmSmeta() const { return m_smSmeta.get(); }
    DataSet *ibSmRes() const { return m_smRes.get(); }
    DataSet *ibLoadSmeta() const { return m_loadSmeta.get(); }
    DataSet *ibLoadRes() const { return m_loadRes.get(); }
    DataSet *ibItogSmeta() const { return m_itogSmeta.get(); }
    // The acts register (SMETA.FDB):
    DataSet *ibAktStroyka() const { return m_aktStroyka.get(); }
    // The registers of contracts and organisations (SPUSER.FDB):
    DataSet *ibOrgan() const { return m_organ.get(); }
    DataSet *ibDogovor() const { return m_dogovor.get(); }
    // The reference books (SPRAV.FDB):
    DataSet *ibSPYear() const { return m_spYear.get(); }
    DataSet *ibSPMonth() const { return m_spMonth.get(); }
    DataSet *ibSPItog() const { return m_spItog.get(); }
    DataSet *ibSPOpred() const { return m_spOpred.get(); }

private:
    bool needsAktStroykaUpgrade();
    bool needsOrganUpgrade();
    bool needsKodrUpgrade(const QString &table);
    void copyBeforeUpgrade();
    void createDataSets();
    std::vector<std::unique_ptr<DataSet> *> dataSets();
    QString lookupName(db::Connection *connection, const QString &table, const QString &kod);

    UserInteraction &m_ui;
    QString m_workDir;
    std::unique_ptr<db::Connection> m_smeta, m_spuser, m_sprav;
    std::unique_ptr<DataSet> m_stroyka, m_obekt, m_smetaRows, m_smRazdel, m_smSmeta, m_smRes, m_loadSmeta, m_loadRes,
        m_itogSmeta, m_aktStroyka, m_organ, m_dogovor, m_spYear, m_spMonth, m_spItog, m_spOpred;
};
