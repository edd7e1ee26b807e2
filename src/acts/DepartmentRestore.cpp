/*
 * Restores a department copy in stages so that the working folder changes only at the end. Each
 * file of the copy's description gets a Placement: its target and a ".restore" sibling beside it.
 * An EXTERNAL/ file's target is its original path; any other file's is under the working folder.
 * Every file is restored into its sibling and checked, and register rows are repointed when the
 * copy came from another folder. Only then are current files renamed to dated names and the
 * siblings renamed into place. Any failure before that last step removes every sibling.
 */
#include "acts/DepartmentRestore.h"

#include "common/DatedName.h"
#include "common/IniFile.h"
#include "common/db/Attachments.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/ServiceManager.h"
#include "common/db/Statement.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One file of the copy with the two paths it passes through on its way in.
struct Placement
{
    BackupSet::File file;
    QString target;    // where it goes
    QString restoring; // the new file beside it until it is put in place
};

// The tables a file of that name must hold: a copy of some other database is no copy of ours.
QStringList tablesOf(const QString &name)
{
    if (name == u"BASE/SMETA.FDB")
        return {QStringLiteral("STROYKA"), QStringLiteral("OBEKT"), QStringLiteral("SMETA"),
                QStringLiteral("AKT_STROYKA")};
    if (name == u"BASE/SPUSER.FDB")
        return {QStringLiteral("ORGAN"), QStringLiteral("DOGOVOR")};
    if (name == u"BASE/SPRAV.FDB")
        return {QStringLiteral("SP_YEAR"), QStringLiteral("SP_MONTH")};
    // Any name outside the three stores is taken as an acts file and is checked by its act tables.
    return {QStringLiteral("AKT"), QStringLiteral("AKT_SMETA"), QStringLiteral("NAKOP_RAB")};
}

void refuseIfOpen(const IniFile &ini, const std::vector<Placement> &placements)
{
    for (const Placement &p : placements) {
        // A target that does not exist yet has no attachment to refuse for.
        if (!QFileInfo::exists(p.target))
            continue;
        const QStringList who = db::otherAttachments(databaseParams(ini, p.target));
        if (!who.isEmpty())
            throw AppError(QStringLiteral("Файл \"%1\" открыт (%2).\nЗакройте рабочие места, другие копии программы "
                                          "и подключения к нему и повторите восстановление.")
                               .arg(p.target, who.join(QStringLiteral("; "))));
    }
}

void removeRestoring(const std::vector<Placement> &placements)
{
    for (const Placement &p : placements)
        QFile::remove(p.restoring);
}

// The check opens the sibling, not the target, so a file of the wrong kind is caught before
// anything current is touched; the message names the file as it is in the copy.
void checkRestored(const IniFile &ini, const Placement &p)
{
    auto c = db::Connection::open(databaseParams(ini, p.restoring));
    for (const QString &table : tablesOf(p.file.name))
        if (!c->tableExists(table))
            throw AppError(QStringLiteral("Файл \"%1\" резервной копии не является файлом Kamdor (нет таблицы %2).")
                               .arg(p.file.backup, table));
}

// A copy from another working folder names that folder's acts files in its register.
void pointRegisterHere(const IniFile &ini, const std::vector<Placement> &placements, const QString &fromWorkDir,
                       const QString &workDir)
{
    // A copy with no recorded working folder, or one made in this folder, already names the right
    // paths.
    if (fromWorkDir.isEmpty() || QDir(fromWorkDir) == QDir(workDir))
        return;
    const auto smeta = std::find_if(placements.begin(), placements.end(),
                                    [](const Placement &p) { return p.file.name == u"BASE/SMETA.FDB"; });
    if (smeta == placements.end())
        return;
    auto c = db::Connection::open(databaseParams(ini, smeta->restoring));
    // Only acts files are repointed. BASE/ stores have no register rows to change, and EXTERNAL/
    // files go back to their own source path. Rows are matched by the path recorded at copy time
    // and get the new target.
    for (const Placement &p : placements)
        if (!p.file.name.startsWith(QStringLiteral("BASE/")) && !p.file.name.startsWith(QStringLiteral("EXTERNAL/")))
            c->execute(QStringLiteral("UPDATE AKT_STROYKA SET BASE_FILE = ? WHERE BASE_FILE = ?"),
                       {p.target, p.file.source});
    c->commit();
}

} // namespace

DepartmentRestoreOutcome restoreDepartment(const QString &workDir, const QString &from, CopyProgress &progress)
{
    const QString folder = QFileInfo(from).absoluteFilePath();
    const BackupSet::Description description = BackupSet::read(folder);
    BackupSet::verify(folder, description);

    const QString root = QFileInfo(workDir).absoluteFilePath();
    const IniFile ini(WorkingFolder::iniPath(root));
    std::vector<Placement> placements;
    for (const BackupSet::File &f : description.files) {
        // For example "BASE/SPRAV.FDB" becomes root + "/BASE/SPRAV.FDB", while an EXTERNAL/ file
        // returns to the path it was copied from.
        const QString target = f.name.startsWith(QStringLiteral("EXTERNAL/")) ? f.source : root + u'/' + f.name;
        placements.push_back({f, target, target + QStringLiteral(".restore")});
    }
    // Checked before any work so that an open file refuses early; it is checked again after the
    // restores, since someone may attach meanwhile.
    refuseIfOpen(ini, placements);

    try {
        for (size_t i = 0; i < placements.size(); ++i) {
            const Placement &p = placements[i];
            progress.file(p.file.name, int(i) + 1, int(placements.size()));
            QDir().mkpath(QFileInfo(p.target).path());
            // A ".restore" left from an earlier attempt is removed so the restore writes a new
            // file.
            QFile::remove(p.restoring);
            QFile in(folder + u'/' + p.file.backup);
            if (!in.open(QIODevice::ReadOnly))
                throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(in.fileName(), in.errorString()));
            try {
                db::ServiceManager::restore(in, databaseParams(ini, p.restoring),
                                            [&](qint64 done) { return progress.bytes(done, p.file.size); });
            } catch (const db::ServiceStopped &) {
                throw;
            } catch (const db::Error &e) {
                throw AppError(QStringLiteral("Резервная копия \"%1\" повреждена, восстановить ее нельзя:\n%2")
                                   .arg(p.file.backup, e.message()));
            }
            checkRestored(ini, p);
        }
        pointRegisterHere(ini, placements, description.workDir, root);
        // The last check before the swap; a refusal here still removes every sibling.
        refuseIfOpen(ini, placements);
    } catch (...) {
        removeRestoring(placements);
        throw;
    }

    DepartmentRestoreOutcome out;
    // Each current file is moved to a dated sibling first, so the restored file takes a free name;
    // kept and restored are listed in placement order.
    for (const Placement &p : placements) {
        if (QFileInfo::exists(p.target)) {
            const QString kept = datedSibling(p.target);
            if (!QFile::rename(p.target, kept))
                throw AppError(QStringLiteral("Не удалось переименовать файл \"%1\" в \"%2\"").arg(p.target, kept));
            out.kept << kept;
        }
        if (!QFile::rename(p.restoring, p.target))
            throw AppError(QStringLiteral("Не удалось поместить восстановленный файл \"%1\"").arg(p.target));
        out.restored << p.target;
    }
    return out;
}
