#pragma once

#include "common/db/Connection.h"

#include <QString>
#include <memory>

class UserInteraction;

// The three stores of a working folder.
enum class StoreFile { Smeta, Spuser, Sprav };

// "SMETA.FDB", "SPUSER.FDB", "SPRAV.FDB".
QString storeFileName(StoreFile store);

// The data module of the working folder: the connections to SMETA.FDB, SPUSER.FDB and
// SPRAV.FDB in its BASE. The subsystems own their datasets over them and the schema
// upgrades of their tables.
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
    void DisConnectIB();
    bool isConnected() const { return m_smeta && m_spuser && m_sprav; }

    // The working folder of the last ConnectIB.
    const QString &workDir() const { return m_workDir; }

    // The connections; nullptr while not connected.
    db::Connection *ibdbSmeta() const { return m_smeta.get(); }
    db::Connection *ibdbSpuser() const { return m_spuser.get(); }
    db::Connection *ibdbSprav() const { return m_sprav.get(); }
    db::Connection *connection(StoreFile store) const;

private:
    UserInteraction &m_ui;
    QString m_workDir;
    std::unique_ptr<db::Connection> m_smeta, m_spuser, m_sprav;
};
