#pragma once

#include "common/dataset/DataSet.h"
#include "common/db/Connection.h"

#include <memory>

class UserInteraction;

// The acts data module: a connection to one project's WORK.FDB with its one
// long-lived transaction, and an editable dataset over each of its tables.
class TfmDMWork
{
public:
    // account: the server and credentials of the settings; its file is set by ConnectIB.
    TfmDMWork(UserInteraction &ui, db::ConnectionParams account);
    ~TfmDMWork();
    TfmDMWork(const TfmDMWork &) = delete;
    TfmDMWork &operator=(const TfmDMWork &) = delete;

    // Closes the connection if open and connects to stFile. On failure tells
    // "Ошибка соединения с базой данных WORK.FDB" and returns false, disconnected.
    bool ConnectIB(const QString &stFile);
    void DisConnectIB();
    bool isConnected() const { return bool(ibdbWork); }
    // Runs Alter_Work, then opens the datasets; a failing upgrade throws db::Error.
    void OpenIB();
    void CloseIB();

    std::unique_ptr<db::Connection> ibdbWork;
    std::unique_ptr<DataSet> ibAktObekt, ibAktSmeta, ibAktRazdel, ibAktRab, ibAktRes, ibAktMat, ibAkt, ibAktYear,
        ibAktMonth, ibNakopRab, ibNakopMat, ibItogNakop, ibItogAktSmeta;

private:
    std::vector<std::unique_ptr<DataSet> *> dataSets();

    UserInteraction &m_ui;
    db::ConnectionParams m_account;
};

// The acts workspace's connection to its project's file: connects, runs
// AddUpdates and connects again, so that it works on the upgraded schema. A file
// the upgrade would change is first copied into SAVES of workDir (no copy without
// a working folder). Any failure tells "Ошибка соединения с базой данных WORK.FDB"
// and gives nullptr.
std::unique_ptr<db::Connection> ConnectAktWork(const db::ConnectionParams &params, UserInteraction &ui,
                                               const QString &workDir = {});
