/*
 * Sends one project (STROYKA) to its own acts database. Sending::run checks in order: the
 * confirmation, the project row and its folder, then whether an existing WORK.FDB may be replaced
 * and has no other attachment, and then it asks the contract question. The template is copied to a
 * ".new" file, which fillAndPlace fills, syncs and renames over WORK.FDB inside the register
 * transaction. That way the register row is committed only after the file is in place. The ".new"
 * file is removed once guarded returns, and every exit goes through finish with its Result.
 */
#include "acts/SendToAkts.h"

#include "acts/AktFolder.h"
#include "acts/AlterWork.h"
#include "acts/DMWork.h"
#include "acts/WorkTemplate.h"
#include "common/DatedName.h"
#include "common/ErrorBoundary.h"
#include "common/IniFile.h"
#include "common/UserInteraction.h"
#include "common/db/Attachments.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/RoleRights.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <ibase.h>
#include <unistd.h>

namespace {

using Result = SendToAktsOutcome::Result;

std::optional<InfoStroykaRec> findStroyka(db::Connection &smeta, int kod)
{
    // Yields nothing when no row has the code, which run reports as NotFound.
    db::Cursor c = smeta.query(QStringLiteral("SELECT KOD, NUM, NAME FROM STROYKA WHERE KOD = ?"), {kod});
    if (!c.next())
        return std::nullopt;
    return InfoStroykaRec{c.toInt(0), c.toString(1), c.toString(2)};
}

// Whether another attachment (an open workspace, another copy of the program, a
// server's user) has the acts database open: replacing the file under it would lose
// what it writes. A file that cannot be attached is in nobody's use.
bool inUse(const db::ConnectionParams &params)
{
    return !db::otherAttachments(params).isEmpty();
}

// Writes the file's data to the disk before it may take another's place.
void syncToDisk(const QString &path)
{
    QFile file(path);
    // A failure to open or to sync throws, so putInPlace is never reached with an unsynced file.
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        throw db::Error(QStringLiteral("Не удалось записать на диск файл \"%1\"").arg(path));
}

// The filled file takes the place of the acts database in one step.
void putInPlace(const QString &filled, const QString &file)
{
    std::error_code error;
    // On POSIX std::filesystem::rename replaces an existing target in one step, so WORK.FDB is
    // never absent; paths go through encodeName to the local 8-bit form.
    std::filesystem::rename(QFile::encodeName(filled).toStdString(), QFile::encodeName(file).toStdString(), error);
    if (error)
        throw db::Error(QStringLiteral("Не удалось поместить файл Актов \"%1\": %2")
                            .arg(file, QString::fromLocal8Bit(error.message().c_str())));
}

class Sending
{
public:
    Sending(const SendToAktsContext &context, int kodStroyka) : m_c(context), m_kodStroyka(kodStroyka) {}

    SendToAktsOutcome run()
    {
        // confirmed skips the question for callers that have already asked it.
        if (!m_c.confirmed && !m_c.ui.confirm(QStringLiteral("Отправить стройку в Акт?")))
            return finish(Result::Declined);
        const std::optional<InfoStroykaRec> stroyka = findStroyka(m_c.smeta, m_kodStroyka);
        if (!stroyka) {
            m_c.ui.error(QStringLiteral("Стройка с кодом %1 не найдена.").arg(m_kodStroyka));
            return finish(Result::NotFound);
        }
        m_c.ui.status(QStringLiteral("Cоздание файла..."));
        const QString dir = GetDataDir(m_c.workDir, *stroyka);
        if (!QDir().mkpath(dir)) {
            m_c.ui.error(QStringLiteral("Ошибка создания папки."));
            return finish(Result::Failed);
        }
        m_out.row.NUM = stroyka->StrNum;
        m_out.row.NAME = stroyka->StrName;
        m_out.row.KOD_STROYKA = stroyka->StrKod;
        m_out.row.BASE_FILE = AktWorkFile(dir);
        const bool resending = QFile::exists(m_out.row.BASE_FILE);
        if (resending && m_c.ui.ask(QStringLiteral("В папке стройки уже есть файл Актов WORK.FDB с записанными актами.\n"
                                                   "Сохранить его копию с датой в имени и отправить стройку заново?"),
                                    UserInteraction::Icon::Warning,
                                    {UserInteraction::Button::Yes, UserInteraction::Button::No}) !=
                             UserInteraction::Button::Yes)
            return finish(Result::Declined);
        // Only an existing file is checked; a first sending has nothing attached.
        if (resending && inUse(databaseParams(IniFile(WorkingFolder::iniPath(m_c.workDir)), m_out.row.BASE_FILE))) {
            m_c.ui.error(QStringLiteral("Файл Актов открыт (рабочее место стройки или другая программа):\n%1\n"
                                        "Закройте его и отправьте стройку заново.")
                             .arg(m_out.row.BASE_FILE));
            return finish(Result::Failed);
        }

        // The question may change NUM, NAME and KOD_DOGOVOR on the row; the organs are taken from
        // the chosen contract afterwards.
        m_c.contract.EditAktStroyka(m_out.row);
        AktRegister::takeOrgansFromDogovor(m_c.spuser, m_out.row);

        // The temporary name sits beside WORK.FDB in the same folder, so the final rename does not
        // cross file systems.
        const QString filling = m_out.row.BASE_FILE + QStringLiteral(".new");
        // A leftover from an interrupted sending is removed first, since QFile::copy does not
        // overwrite.
        QFile::remove(filling);
        const QString templ = WorkTemplate::path(m_c.workDir);
        // With no template the ".new" file is not made here, and fillAndPlace then skips switching
        // forced writes off because the file does not exist.
        if (QFile::exists(templ) && !QFile::copy(templ, filling)) {
            m_c.ui.error(QStringLiteral("Ошибка при копировании файла."));
            return finish(Result::Failed);
        }
        const bool done = guarded(m_c.ui, [&] { fillAndPlace(filling, resending); });
        QFile::remove(filling);
        if (!done)
            return finish(Result::Failed);

        m_c.ui.status(QStringLiteral("Операция завершена."));
        m_c.ui.tell(QStringLiteral("Обработка завершена."), UserInteraction::Icon::Information);
        // Unprocessed data is reported after the sending; the result stays Sent.
        if (m_out.copied.unprocessed)
            m_c.ui.error(QStringLiteral("Есть не обратонанные данные. Проверьте все сметы и заново отправьте в Акт?"));
        return finish(Result::Sent);
    }

private:
    SendToAktsOutcome finish(Result result)
    {
        m_out.result = result;
        return m_out;
    }

    void fillAndPlace(const QString &filling, bool resending)
    {
        m_c.ui.status(QStringLiteral("Копирование данных..."));
        const IniFile ini(WorkingFolder::iniPath(m_c.workDir));
        const db::ConnectionParams params = databaseParams(ini, filling);
        // The new file is written without a disk sync per page and synced once, whole,
        // before it is put in place: the bulk copy is bound by the disk otherwise. Only
        // the file's owner may switch it: a server's user fills it as the template is set.
        bool mayForce = true;
        if (QFile::exists(filling)) {
            try {
                // isc_adm_task_denied means the connecting user may not change the file's setting:
                // the file keeps the template's setting and is not switched back afterwards. Any
                // other error aborts the sending.
                db::Connection::setForcedWrites(params, false);
            } catch (const db::Error &e) {
                if (!e.hasCode(isc_adm_task_denied))
                    throw;
                mayForce = false;
            }
        }
        {
            // The scope ends dm and the copying transaction before forced writes are set back and
            // the file is synced and renamed.
            TfmDMWork dm(m_c.ui, databaseParams(ini, QString()));
            if (!dm.ConnectIB(filling))
                throw AktSendError(QStringLiteral("Стройка не отправлена в Акты."));
            Alter_Work(*dm.ibdbWork);
            db::rolerights::grantMissingIfAllowed(*dm.ibdbWork, params);
            // The whole copy is one transaction, committed only when CopyStroykaToAkt returns.
            StoreTransaction copying(*dm.ibdbWork);
            m_out.copied = CopyStroykaToAkt(m_c.smeta, *dm.ibdbWork, m_kodStroyka, m_c.ui);
            copying.commit();
        }
        if (mayForce)
            db::Connection::setForcedWrites(params, true);
        syncToDisk(filling);
        // The new register row and the move of earlier rows to the backup share one SMETA
        // transaction, committed only after the rename, so a throw before then leaves them
        // uncommitted.
        StoreTransaction registering(m_c.smeta);
        AktRegister::add(m_c.smeta, m_out.row);
        if (resending) {
            // The earlier file is copied, not moved, so WORK.FDB stays at its path until
            // putInPlace replaces it.
            m_out.backup = datedSibling(m_out.row.BASE_FILE);
            if (!QFile::copy(m_out.row.BASE_FILE, m_out.backup))
                throw AktSendError(QStringLiteral("Не удалось сохранить копию файла Актов \"%1\"").arg(m_out.backup));
            AktRegister::moveFile(m_c.smeta, m_out.row.BASE_FILE, m_out.backup, m_out.row.KOD);
        }
        putInPlace(filling, m_out.row.BASE_FILE);
        registering.commit();
    }

    const SendToAktsContext &m_c;
    int m_kodStroyka;
    SendToAktsOutcome m_out;
};

} // namespace

// One Sending per call; its m_out carries the row, the backup and the copy result back with each
// Result.
SendToAktsOutcome SendStroykaToAktCommand(const SendToAktsContext &context, int kodStroyka)
{
    return Sending(context, kodStroyka).run();
}
