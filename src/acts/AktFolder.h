#pragma once

#include <QString>

// A project of the estimate store as the acts folder's name needs it.
struct InfoStroykaRec
{
    int StrKod = 0;
    QString StrNum;
    QString StrName;
};

// The folder of a project's acts database: DATA/ + key_number_name of the working
// folder. The name is cut to 60 characters, then trimmed of blanks; a character a
// desktop file system refuses in a name ("/", "\", ":", "*", "?", quotes, "<", ">",
// "|", control characters) becomes "_". Makes nothing on disk.
QString GetDataDir(const QString &workDir, const InfoStroykaRec &stroyka);

// The acts database of such a folder.
QString AktWorkFile(const QString &dataDir); // dataDir + "/WORK.FDB"
