/*
 * Makes, reads and checks folders of database backups, each described by a JSON file listing every
 * backup file with its size and SHA-256. write() streams each database through the services API
 * into a staging folder named target plus ".partial". It syncs and hashes each file, writes the
 * description, and only then renames the staging folder to target; any exception removes the
 * staging folder. read() parses and checks the description, verify() compares the files against
 * it, and prune() uses read() to pick the full copies to delete. copyBeforeUpgrade() chains
 * newCopyFolder() and write() with a progress object that never stops.
 */
#include "store/BackupSet.h"

#include "common/ErrorBoundary.h"
#include "common/db/ServiceManager.h"
#include "store/WorkingFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <unistd.h>

namespace BackupSet {

namespace {

// Hex digest of the whole file, read by QCryptographicHash straight from the device; an empty
// array when the file cannot be opened or read.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

// The data of the file on the disk before the copy may be called complete.
void syncFile(QFile &file)
{
    // flush() moves Qt's buffer to the system and fsync() moves the system's cache to the disk;
    // without both, the size and hash taken next, and the rename after them, could describe data
    // that a power loss would lose.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        throw db::Error(QStringLiteral("Не удалось записать на диск файл \"%1\"").arg(file.fileName()));
}

// JSON has only double numbers, so the size is stored as a double, exact up to 2^53 bytes; the hex
// hash is ASCII and passes through Latin-1 unchanged.
void writeDescription(const QString &folder, const Description &d)
{
    QJsonArray files;
    for (const File &f : d.files)
        files.append(QJsonObject{{QStringLiteral("name"), f.name},
                                 {QStringLiteral("source"), f.source},
                                 {QStringLiteral("backup"), f.backup},
                                 {QStringLiteral("size"), double(f.size)},
                                 {QStringLiteral("sha256"), QString::fromLatin1(f.sha256)}});
    const QJsonObject root{{QStringLiteral("program"), QStringLiteral("Kamdor")},
                           {QStringLiteral("kind"), d.kind},
                           {QStringLiteral("workDir"), d.workDir},
                           {QStringLiteral("created"), d.created},
                           {QStringLiteral("files"), files}};
    // QSaveFile writes to a temporary file and replaces the description only on commit(), so a
    // failed write leaves no half-written description.
    QSaveFile out(folder + u'/' + QLatin1String(kDescription));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson()) < 0 || !out.commit())
        throw db::Error(QStringLiteral("Не удалось записать описание копии в папку \"%1\"").arg(folder));
}

const QRegularExpression &copyFolderName()
{
    // Built once on first use; matches the names newCopyFolder() makes, with or without a "_n"
    // suffix, so prune() looks at no other folders.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}(_\\d+)?$"));
    return re;
}

} // namespace

QString newCopyFolder(const QString &savesDir)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString folder = savesDir + u'/' + stamp;
    // Both the name and its staging twin are tested, so a write still in progress keeps its name;
    // a stamp taken twice in one second becomes stamp, then stamp_2, stamp_3 and so on.
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo::exists(folder + QStringLiteral(".partial")); ++n)
        folder = savesDir + u'/' + stamp + u'_' + QString::number(n);
    return folder;
}

void write(const QString &target, const QString &kind, const QString &workDir, const std::vector<BackupItem> &items,
           CopyProgress &progress)
{
    // An existing but empty target is allowed: it is removed just before the rename.
    if (QFileInfo::exists(target) && !QDir(target).isEmpty())
        throw db::Error(QStringLiteral("Папка \"%1\" уже существует и не пуста.").arg(target));
    const QString staging = target + QStringLiteral(".partial");
    // Leftovers of an earlier interrupted write under the same name are cleared before the new
    // staging folder is made.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        throw db::Error(QStringLiteral("Не удалось создать папку \"%1\"").arg(staging));
    try {
        Description d{kind, workDir, QDateTime::currentDateTime().toString(Qt::ISODate), {}};
        for (size_t i = 0; i < items.size(); ++i) {
            const BackupItem &item = items[i];
            progress.file(item.name, int(i) + 1, int(items.size()));
            // The backup keeps the item's relative name plus ".fbk", so "BASE/SMETA.FDB" becomes
            // "BASE/SMETA.FDB.fbk" inside a BASE subfolder, which the mkpath below creates.
            File f{item.name, item.source, item.name + QStringLiteral(".fbk"), 0, {}};
            const QString path = staging + u'/' + f.backup;
            QDir().mkpath(QFileInfo(path).path());
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly))
                throw db::Error(QStringLiteral("Не удалось создать файл \"%1\": %2").arg(path, out.errorString()));
            // The backup is smaller than the database as a rule: its size is the measure.
            const qint64 expected = QFileInfo(item.source).size();
            // The callback reports bytes written against the source's size; a false from
            // progress.bytes() stops the copy with an exception that the catch below handles.
            db::ServiceManager::backup(item.database, out, [&](qint64 done) { return progress.bytes(done, expected); });
            syncFile(out);
            // The size is taken after the sync and the hash after close(), so both describe the
            // bytes on the disk.
            f.size = out.size();
            out.close();
            f.sha256 = sha256Of(path);
            d.files.push_back(f);
        }
        writeDescription(staging, d);
        // rename() fails when the destination exists, so an empty target left by the first check
        // is removed here; for a missing target rmdir() merely fails.
        QDir().rmdir(target);
        if (!QDir().rename(staging, target))
            throw db::Error(QStringLiteral("Не удалось переименовать папку \"%1\" в \"%2\"").arg(staging, target));
    } catch (...) {
        // Any exception, a requested stop included, removes the staging folder so no partial copy
        // stays, and is rethrown unchanged.
        QDir(staging).removeRecursively();
        throw;
    }
}

Description read(const QString &folder)
{
    QFile in(folder + u'/' + QLatin1String(kDescription));
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("В папке \"%1\" нет резервной копии Kamdor (нет файла %2).")
                           .arg(folder, QLatin1String(kDescription)));
    QJsonParseError error;
    // A parse failure yields an empty object, so the parse error, the "program" marker and a
    // non-empty file list are checked together below.
    const QJsonObject root = QJsonDocument::fromJson(in.readAll(), &error).object();
    const QJsonArray files = root.value(QStringLiteral("files")).toArray();
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("program")).toString() != u"Kamdor" ||
        files.isEmpty())
        throw AppError(QStringLiteral("Описание резервной копии в папке \"%1\" повреждено или сделано не Kamdor.")
                           .arg(folder));
    Description d{root.value(QStringLiteral("kind")).toString(), root.value(QStringLiteral("workDir")).toString(),
                  root.value(QStringLiteral("created")).toString(), {}};
    for (const QJsonValue &v : files) {
        const QJsonObject o = v.toObject();
        File f{o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("source")).toString(),
               o.value(QStringLiteral("backup")).toString(), qint64(o.value(QStringLiteral("size")).toDouble()),
               o.value(QStringLiteral("sha256")).toString().toLatin1()};
        // A name leads below the working folder and a backup below the copy's: ".." would leave them.
        if (f.name.isEmpty() || f.backup.isEmpty() || f.name.split(u'/').contains(QStringLiteral("..")) ||
            f.backup.split(u'/').contains(QStringLiteral("..")) || QDir::isAbsolutePath(f.name) ||
            QDir::isAbsolutePath(f.backup))
            throw AppError(QStringLiteral("Описание резервной копии в папке \"%1\" повреждено.").arg(folder));
        d.files.push_back(f);
    }
    return d;
}

void verify(const QString &folder, const Description &description)
{
    // Stops at the first bad file; the size is compared first, and || skips hashing a file whose
    // size already differs.
    for (const File &f : description.files) {
        const QString path = folder + u'/' + f.backup;
        if (!QFileInfo::exists(path))
            throw AppError(QStringLiteral("В резервной копии нет файла \"%1\".").arg(f.backup));
        if (QFileInfo(path).size() != f.size || sha256Of(path) != f.sha256)
            throw AppError(QStringLiteral("Резервная копия повреждена: файл \"%1\" изменен или обрезан после "
                                          "копирования.")
                               .arg(f.backup));
    }
}

QString nameIn(const QString &workDir, const QString &path, int &external)
{
    // The folder is made absolute first so a relative workDir still works: with workDir /w,
    // /w/BASE/SMETA.FDB gives "BASE/SMETA.FDB", while /x/A.FDB gives "EXTERNAL/1/A.FDB" and raises
    // external from 0 to 1.
    const QString relative = QDir(QFileInfo(workDir).absoluteFilePath()).relativeFilePath(path);
    // The result is absolute when no relative path exists, as between two Windows drives.
    if (relative.startsWith(QStringLiteral("../")) || QDir::isAbsolutePath(relative))
        return QStringLiteral("EXTERNAL/%1/%2").arg(++external).arg(QFileInfo(path).fileName());
    return relative;
}

QString copyBeforeUpgrade(const QString &workDir, const std::vector<BackupItem> &items)
{
    // Reports nothing and never asks to stop, so the copy runs to its end or its error.
    class Silent : public CopyProgress
    {
    public:
        void file(const QString &, int, int) override {}
        bool bytes(qint64, qint64) override { return true; }
    } silent;
    const QString saves = WorkingFolder::savesDir(workDir);
    const QString folder = newCopyFolder(saves);
    try {
        // mkpath's result is unchecked; if SAVES cannot be made, write() fails to create the
        // staging folder and the catch below reports it.
        QDir().mkpath(saves);
        write(folder, QStringLiteral("upgrade"), QFileInfo(workDir).absoluteFilePath(), items, silent);
    } catch (const std::exception &e) {
        // Any std::exception is rethrown as db::Error naming SAVES, with the cause's text
        // appended, so the caller learns why nothing was upgraded.
        throw db::Error(QStringLiteral("Файл не обновлен: не удалось сделать его резервную копию в \"%1\".\n%2")
                            .arg(saves, userMessage(e)));
    }
    return folder;
}

QStringList prune(const QString &savesDir, int keep)
{
    QStringList removed;
    // keep <= 0 turns pruning off rather than removing every copy.
    if (keep <= 0)
        return removed;
    QStringList full;
    // QDir::Name sorts ascending, and the stamp names sort in time order, so the oldest come
    // first.
    for (const QString &name : QDir(savesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!copyFolderName().match(name).hasMatch())
            continue;
        // Only copies whose description reads and says "full" count; "upgrade" copies are neither
        // counted nor removed.
        try {
            if (read(savesDir + u'/' + name).kind == u"full")
                full << name;
        } catch (const AppError &) {
            // Not a copy of ours: left alone.
        }
    }
    // The names sort by time; "_2" sorts after its second.
    while (full.size() > keep) {
        // Each taken name lowers the count even when its removal fails, so with 12 full copies and
        // keep 10 exactly the two oldest are tried; only folders actually removed are returned.
        const QString folder = savesDir + u'/' + full.takeFirst();
        if (QDir(folder).removeRecursively())
            removed << folder;
    }
    return removed;
}

} // namespace BackupSet
