/*
 * Maps each store to its file name and holds the three connections of one working folder.
 * ConnectIB() first drops any open connections, then opens SMETA, SPUSER and SPRAV in turn in BASE
 * with the account from kamdor.ini. The destructor and DisConnectIB() close them, and connection()
 * returns the one a store names.
 */
#include "store/DM.h"

#include "common/IniFile.h"
#include "common/UserInteraction.h"
#include "common/db/DatabaseSettings.h"
#include "store/WorkingFolder.h"

QString storeFileName(StoreFile store)
{
    switch (store) {
    case StoreFile::Smeta:
        return QStringLiteral("SMETA.FDB");
    case StoreFile::Spuser:
        return QStringLiteral("SPUSER.FDB");
    case StoreFile::Sprav:
        return QStringLiteral("SPRAV.FDB");
    }
    // Reached only by a value outside the enumerators; gives an empty name.
    return {};
}

TfmDM::TfmDM(UserInteraction &ui) : m_ui(ui)
{
}

TfmDM::~TfmDM()
{
    DisConnectIB();
}

bool TfmDM::ConnectIB(const QString &workDir)
{
    DisConnectIB();
    // Set before opening, so workDir() names this folder even when connecting fails.
    m_workDir = workDir;
    const IniFile ini(WorkingFolder::iniPath(workDir));
    const QString base = WorkingFolder::baseDir(workDir) + u'/';
    try {
        // A failure partway leaves the stores opened before it connected while isConnected() stays
        // false.
        m_smeta = db::Connection::open(databaseParams(ini, base + storeFileName(StoreFile::Smeta)));
        m_spuser = db::Connection::open(databaseParams(ini, base + storeFileName(StoreFile::Spuser)));
        m_sprav = db::Connection::open(databaseParams(ini, base + storeFileName(StoreFile::Sprav)));
    } catch (const db::Error &e) {
        m_ui.error(QStringLiteral("Ошибка соединения с базой данных") + QStringLiteral("\n\n") + e.message());
        return false;
    }
    return true;
}

void TfmDM::DisConnectIB()
{
    try {
        // Closing can throw db::Error; it is told to the user rather than let out, which matters
        // when the destructor calls this.
        m_spuser.reset();
        m_sprav.reset();
        m_smeta.reset();
    } catch (const db::Error &) {
        m_ui.error(QStringLiteral("Ошибка разединения с базой данных"));
    }
}

db::Connection *TfmDM::connection(StoreFile store) const
{
    switch (store) {
    case StoreFile::Smeta:
        return m_smeta.get();
    case StoreFile::Spuser:
        return m_spuser.get();
    case StoreFile::Sprav:
        return m_sprav.get();
    }
    return nullptr;
}
