#pragma once

#include "common/dataset/DataSet.h"
#include "common/db/Connection.h"

#include <QString>
#include <memory>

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

    // Points the three connections at BASE of the working folder and connects them,
    // as the settings file says (embedded or server, account). On failure tells
    // "Ошибка соединения с базой данных" and returns false; connections made before stay.
    bool ConnectIB(const QString &workDir);
    // Runs the two upgrade steps and opens the datasets.
    void OpenIB();
    void CloseIB();
    void DisConnectIB();
    bool isConnected() const { return ibdbSmeta && ibdbSpuser && ibdbSprav; }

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

    std::unique_ptr<db::Connection> ibdbSmeta, ibdbSpuser, ibdbSprav;

    std::unique_ptr<DataSet> ibStroyka, ibObekt, ibSmeta, ibSmRazdel, ibSmSmeta, ibSmRes, ibLoadSmeta, ibLoadRes,
        ibItogSmeta, ibAktStroyka, ibOrgan, ibDogovor, ibSPYear, ibSPMonth, ibSPItog, ibSPOpred;

private:
    void createDataSets();
    QString lookupName(db::Connection *connection, const QString &table, const QString &kod);

    UserInteraction &m_ui;
};
