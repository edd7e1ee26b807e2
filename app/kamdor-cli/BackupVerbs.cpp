/*
 * Backup and restore verbs for the databases of the working folder, with progress told on standard
 * error through CliProgress. Each verb keeps a StoppableWork alive during the copy, so a signal
 * does not end the process at once: CliProgress::bytes returns false after a signal, and a copy
 * stopped that way surfaces as db::ServiceStopped, which the verb turns into the exit code of
 * interrupted(). restore refuses to run without --yes.
 */
#include "Verb.h"

#include "CliSignals.h"
#include "acts/DepartmentBackup.h"
#include "acts/DepartmentRestore.h"
#include "common/db/ServiceManager.h"

#include <unistd.h>

namespace {

// Tells on standard error which file is being copied and, on a terminal, how far
// it is; a signal stops the copy at its next block.
class CliProgress : public CopyProgress
{
public:
    // Whether standard error is a terminal is decided once; only then are percent lines drawn.
    explicit CliProgress(const char *verb) : m_verb(QString::fromUtf8(verb)), m_terminal(isatty(STDERR_FILENO)) {}
    // Closes an open progress line; because the object lives inside the try block, this happens
    // before the interruption message is written.
    ~CliProgress() override { endLine(); }

    void file(const QString &name, int index, int count) override
    {
        endLine();
        // For example "Копирование NAME (2 из 5)" for the second of five files.
        m_name = QStringLiteral("%1 %2 (%3 из %4)").arg(m_verb, name).arg(index).arg(count);
        cliErr() << m_name;
        cliErr().flush();
        m_open = true;
    }
    bool bytes(qint64 done, qint64 expected) override
    {
        if (m_terminal) {
            // The percent is capped at 100 and is 0 when the expected size is unknown: 150 of 200
            // bytes gives 75.
            const int percent = expected > 0 ? int(std::min<qint64>(100, done * 100 / expected)) : 0;
            // The carriage return redraws the same line, and the trailing spaces cover leftovers
            // of a longer earlier line.
            cliErr() << '\r' << m_name << ": " << percent << "%   ";
            cliErr().flush();
        }
        // Returning false asks the copy to stop at this block.
        return !StoppableWork::stopRequested();
    }

private:
    void endLine()
    {
        // A newline is written only when a file line is open, so no blank lines appear.
        if (m_open)
            cliErr() << '\n';
        cliErr().flush();
        m_open = false;
    }

    QString m_verb;
    QString m_name;
    bool m_terminal;
    bool m_open = false;
};

int backup(const CliArgs &args)
{
    // StoppableWork spans the whole copy so the signal handler gives the verb time to clean up.
    StoppableWork work;
    DepartmentBackupOutcome out;
    try {
        CliProgress progress("Копирование");
        out = backupDepartment(args.workDir(), args.value(QStringLiteral("--to")), progress);
    } catch (const db::ServiceStopped &) {
        return interrupted("неполная копия удалена.");
    }
    // Acts files that are missing are only reported; the backup still exits 0.
    for (const QString &file : out.missing)
        cliErr() << "Файл Актов не найден, не скопирован: " << file << '\n';
    for (const QString &folder : out.pruned)
        cliErr() << "Удалена старая копия: " << folder << '\n';
    // Only the folder of the new copy goes to standard output.
    cliOut() << out.folder << '\n';
    return 0;
}

int restore(const CliArgs &args)
{
    const QString from = args.value(QStringLiteral("--from"));
    if (from.isEmpty()) {
        cliErr() << "Не указана папка копии: --from ПАПКА\n";
        return 2;
    }
    // Without --yes nothing is touched and the verb exits 1.
    if (!args.has(QStringLiteral("--yes"))) {
        cliErr() << "Восстановление заменит файлы рабочей папки (текущие будут сохранены рядом). "
                    "Повторите команду с --yes.\n";
        return 1;
    }
    StoppableWork work;
    DepartmentRestoreOutcome out;
    try {
        CliProgress progress("Восстановление");
        out = restoreDepartment(args.workDir(), from, progress);
    } catch (const db::ServiceStopped &) {
        return interrupted("ни один файл не заменен.");
    }
    for (const QString &file : out.kept)
        cliErr() << "Сохранен прежний файл: " << file << '\n';
    // Restored files go to standard output, while files kept aside were reported on standard
    // error.
    for (const QString &file : out.restored)
        cliOut() << file << '\n';
    return 0;
}

const VerbRegistration backupRegistration("backup", "[--to ПАПКА]   резервная копия баз в SAVES/<дата_время> или в ПАПКУ",
                                          {}, backup);
const VerbRegistration restoreRegistration("restore", "--from ПАПКА --yes   восстановить базы из резервной копии", {},
                                           restore);

} // namespace
