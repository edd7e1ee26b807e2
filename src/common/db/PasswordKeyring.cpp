/*
 * Stores account passwords through QtKeychain and turns its asynchronous jobs into blocking calls.
 * Each job is made on the stack and keyed by user and server. It is then run to its end in a local
 * event loop and finally read for its data or its error.
 */
#include "common/db/PasswordKeyring.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace keyring {

namespace {

const QString kService = QStringLiteral("Kamdor");

QString entryKey(const QString &server, const QString &user)
{
    return user.toUpper() + u'@' + server;
}

// Runs a job to its end; the job stays owned by the caller.
void run(QKeychain::Job &job, const QString &server, const QString &user)
{
    // The job lives on the caller's stack, so it must not delete itself.
    job.setAutoDelete(false);
    job.setKey(entryKey(server, user));
    QEventLoop loop;
    bool finished = false; // a job that fails at once may say so before start() returns
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // The nested loop handles other events while it waits, so the caller's own slots may run
    // before this returns.
    if (!finished)
        loop.exec();
}

Result resultOf(const QKeychain::Job &job)
{
    return {job.error() == QKeychain::NoError, job.errorString()};
}

} // namespace

std::optional<QString> readPassword(const QString &server, const QString &user)
{
    QKeychain::ReadPasswordJob job(kService);
    run(job, server, user);
    // Every error, a missing entry included, reads as no password.
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

Result writePassword(const QString &server, const QString &user, const QString &password)
{
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(password);
    run(job, server, user);
    return resultOf(job);
}

Result deletePassword(const QString &server, const QString &user)
{
    QKeychain::DeletePasswordJob job(kService);
    run(job, server, user);
    return resultOf(job);
}

bool available()
{
    QKeychain::ReadPasswordJob job(kService);
    // A throwaway key: not finding it still proves that a keyring answered.
    run(job, QStringLiteral("-"), QStringLiteral("-"));
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

} // namespace keyring
