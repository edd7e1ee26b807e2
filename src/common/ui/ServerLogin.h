#pragma once

#include <QString>

class QWidget;
class UserInteraction;

// Before a window opens a server's files: makes sure the run has its account's password.
// A password that works already (ISC_PASSWORD, the keyring) asks nothing; otherwise "Вход"
// asks for the user and password and checks them on probeFile. An older settings file
// with DB_PASSWORD keeps working, and moving it into the keyring is offered. The password
// is never written to the settings file. With the embedded engine nothing is asked.
// False when the user gave up.
bool logInToServer(const QString &iniPath, const QString &probeFile, UserInteraction &ui, QWidget *parent = nullptr);
