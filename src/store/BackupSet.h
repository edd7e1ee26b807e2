#pragma once

#include "common/db/Connection.h"

#include <QString>
#include <vector>

// One database of a copy: how it is reached, and its place in the working folder
// ("BASE/SMETA.FDB", "DATA/1_P1_NAME/WORK.FDB"; a file outside the folder keeps
// its absolute path as source and is named "EXTERNAL/<n>/<file name>").
struct BackupItem
{
    db::ConnectionParams database;
    QString name;
    QString source; // the file's path as the register or the folder names it
};

// What a long copy tells its caller: the file it starts on, then bytes now and
// then. bytes() returning false stops the copy (Ctrl+C, "Отмена").
class CopyProgress
{
public:
    virtual ~CopyProgress() = default;
    virtual void file(const QString &name, int index, int count) = 0;
    virtual bool bytes(qint64 done, qint64 expected) = 0;
};

// A folder of backups made by the services API with its description
// "backup.json": the kind ("full", or "upgrade" for the copy made before a
// file's upgrade), the working folder it came from, and for each file its name,
// source, backup file, size and SHA-256, so that a damaged or truncated copy is
// known before anything is restored from it.
namespace BackupSet {

inline constexpr const char *kDescription = "backup.json";

struct File
{
    QString name;    // as BackupItem::name
    QString source;  // the original path
    QString backup;  // the backup file, relative to the copy's folder
    qint64 size = 0;
    QByteArray sha256; // hex
};

struct Description
{
    QString kind;
    QString workDir;
    QString created;
    std::vector<File> files;
};

// A new folder beneath savesDir named by the current time (yyyy-MM-dd_HH-mm-ss,
// "_2"... when taken); not made on disk.
QString newCopyFolder(const QString &savesDir);

// Writes a backup of every item into target, which must not exist: everything is
// written into a staging folder beside it that takes target's name only when
// complete, so a failure or a stop leaves no half copy (the staging folder is
// removed). Throws db::Error, db::ServiceStopped.
void write(const QString &target, const QString &kind, const QString &workDir, const std::vector<BackupItem> &items,
           CopyProgress &progress);

// The description of a copy; AppError with a Russian message when the folder holds
// none or one that cannot be read.
Description read(const QString &folder);
// Checks every backup file of the copy against its size and SHA-256; AppError names
// the first that differs or is missing.
void verify(const QString &folder, const Description &description);

// The name of a file in a copy of the working folder: its path below the folder, or
// "EXTERNAL/<n>/<file name>" for a file elsewhere (n counts those up).
QString nameIn(const QString &workDir, const QString &path, int &external);

// The copy made before the programs upgrade an older store or acts file: the files
// are copied into a new folder beneath SAVES of the working folder (kind "upgrade",
// not counted by SAVES_KEEP). Throws when the copy cannot be made: no file is
// upgraded without one.
QString copyBeforeUpgrade(const QString &workDir, const std::vector<BackupItem> &items);

// Removes the oldest full copies beneath savesDir beyond the newest keep (keep <= 0:
// none is removed); returns the folders removed.
QStringList prune(const QString &savesDir, int keep);

} // namespace BackupSet

// The key in kamdor.ini (section CONFIG) that says how many full copies SAVES keeps.
inline constexpr const char *kSavesKeepKey = "SAVES_KEEP";
inline constexpr int kSavesKeepDefault = 10;
