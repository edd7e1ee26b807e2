#pragma once

#include <QString>
#include <optional>

// The passwords of database accounts kept in the desktop's keyring (the Secret Service
// of GNOME or KDE), one entry per server and user, shared by both programs. Each call
// waits for the keyring's answer; with no keyring running, nothing is kept.
namespace keyring {

struct Result
{
    bool ok = false;
    QString error; // the keyring's reason when not ok
};

// The stored password; nothing when there is none or no keyring.
std::optional<QString> readPassword(const QString &server, const QString &user);
Result writePassword(const QString &server, const QString &user, const QString &password);
Result deletePassword(const QString &server, const QString &user);
// Whether a keyring answers (a read that finds no entry counts as one).
bool available();

} // namespace keyring
