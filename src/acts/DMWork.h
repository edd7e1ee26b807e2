#pragma once

#include "common/db/Connection.h"

#include <memory>

class UserInteraction;

// The acts data module: the connection to the project's WORK.FDB that a sending fills.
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

    std::unique_ptr<db::Connection> ibdbWork;

private:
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
