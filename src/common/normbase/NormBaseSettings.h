#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// Where the programs find the normative base, from section CONFIG of their
// settings file (kamdor.ini, verdix.ini):
// - NORM_BASE_DIR: the base folder; a relative path is taken from the working
//   folder; empty or absent: the folder BaseNorm beside the working folder;
// - NORM_PASSWORD_1 to NORM_PASSWORD_4: the base's table passwords. Kept for
//   compatibility with the base's settings; the reader deciphers encrypted tables
//   without them.
struct NormBaseSettings
{
    QString dir;
    QStringList passwords;

    static NormBaseSettings read(const IniFile &ini, const QString &workDir);
    static const QString DirKey;
};
