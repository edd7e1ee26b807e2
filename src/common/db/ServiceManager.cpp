/*
 * Runs Firebird backups and restores through the services API, with the data passing through this
 * process. A Service attaches to the service manager chosen from the database parameter, starts
 * the action with a parameter block, and is then polled with query. A backup copies each chunk of
 * engine output to the device, and a restore answers each engine request for input with bytes read
 * from the device. A Ticker reports the bytes moved and lets the caller stop, and errors leave as
 * db::Error through guarded.
 */
#include "common/db/ServiceManager.h"

#include "common/db/FbApi.h"
#include "common/db/FirebirdRoot.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QStringList>
#include <ibase.h>

using namespace Firebird;

namespace db {

namespace {

// A database parameter as the services want it: the service manager of its
// server ("host:service_mgr", or the in-process "service_mgr") and its path there.
struct ServiceTarget
{
    QString service;
    QString path;
};

ServiceTarget targetOf(const QString &database)
{
    // Example: /data/a.fdb stays in-process, with service_mgr and that path. srv/3050:/data/a.fdb
    // goes to srv/3050:service_mgr, with the path /data/a.fdb.
    const qsizetype colon = database.indexOf(u':');
    // A local path begins with "/"; "host:path" and "host/port:path" name a server.
    if (colon <= 0 || database.startsWith(u'/'))
        return {QStringLiteral("service_mgr"), database};
    return {database.left(colon) + QStringLiteral(":service_mgr"), database.mid(colon + 1)};
}

std::vector<unsigned char> blockOf(IXpbBuilder *builder, fb::Status &st)
{
    // The buffer belongs to the builder, so it is copied out before the builder is disposed.
    const unsigned char *buf = builder->getBuffer(st.get());
    std::vector<unsigned char> out(buf, buf + builder->getBufferLength(st.get()));
    builder->dispose();
    return out;
}

void putLength(std::vector<unsigned char> &out, unsigned value, int bytes)
{
    // Least significant byte first: putLength(out, 1, 4) appends 1, 0, 0, 0.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

unsigned readLength(const unsigned char *&p, int bytes)
{
    unsigned value = 0;
    // The reverse of putLength: the bytes 0x00, 0x10 read as two bytes give 4096, and p ends just
    // past them.
    for (int i = 0; i < bytes; ++i)
        value |= unsigned(p[i]) << (8 * i);
    p += bytes;
    return value;
}

// One attachment to a service manager running one backup or restore; detaching
// (also when the caller stops early) ends the engine's work on it.
class Service
{
public:
    explicit Service(const ConnectionParams &params) : m_target(targetOf(params.database))
    {
        // Runs first, so FIREBIRD and FIREBIRD_LOCK are set before the client library attaches.
        prepareFirebirdRoot();
        fb::Status st;
        IXpbBuilder *spb = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(st.get(), isc_spb_user_name, params.user.toUtf8().constData());
        spb->insertString(st.get(), isc_spb_password, params.password.toUtf8().constData());
        const auto block = blockOf(spb, st);
        // The dispatcher is needed only for the attach and is released when the constructor
        // returns.
        fb::Ref<IProvider> provider(fb::master()->getDispatcher());
        fb::clearStaleErrno();
        m_service.reset(provider->attachServiceManager(st.get(), m_target.service.toUtf8().constData(),
                                                       unsigned(block.size()), block.data()));
    }

    ~Service()
    {
        fb::Status st;
        // Detaching may open the engine's shared files too, so errno is cleared here as well.
        fb::clearStaleErrno();
        try {
            // After a successful detach, the Ref lets go of the pointer without releasing it. When
            // detach throws, the Ref's destructor releases it.
            m_service->detach(st.get());
            m_service.release();
        } catch (const FbException &) {
            // Gone with its server; the reference is released below.
        }
    }

    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    const QString &path() const { return m_target.path; }

    void start(unsigned char action, const std::function<void(IXpbBuilder *, fb::Status &)> &parameters)
    {
        fb::Status st;
        IXpbBuilder *spb = fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_START, nullptr, 0);
        // The action tag comes first in the block, and the caller's parameters follow it.
        spb->insertTag(st.get(), action);
        parameters(spb, st);
        const auto block = blockOf(spb, st);
        m_service->start(st.get(), unsigned(block.size()), block.data());
    }

    // One exchange: sends the items, fills the reply with what the engine has for the
    // items asked (waiting at most a second when a timeout is sent).
    const std::vector<unsigned char> &query(const std::vector<unsigned char> &send,
                                            const std::vector<unsigned char> &receive)
    {
        fb::Status st;
        // The reply is cleared to its full size before every call, so each parse starts on fresh
        // bytes.
        m_reply.assign(kReplySize, 0);
        m_service->query(st.get(), unsigned(send.size()), send.data(), unsigned(receive.size()), receive.data(),
                         unsigned(m_reply.size()), m_reply.data());
        return m_reply;
    }

private:
    static constexpr unsigned kReplySize = 65000;

    ServiceTarget m_target;
    fb::Ref<IService> m_service;
    std::vector<unsigned char> m_reply;
};

std::vector<unsigned char> oneSecondTimeout()
{
    std::vector<unsigned char> send{isc_info_svc_timeout};
    // The timeout item is followed by its value in four bytes, here one second.
    putLength(send, 1, 4);
    return send;
}

// Calls the progress at most every 200 ms and at the end.
class Ticker
{
public:
    explicit Ticker(const ServiceProgress &progress) : m_progress(progress) { m_clock.start(); }
    void tick(qint64 bytes, bool force = false)
    {
        // Unless forced, the first call comes no sooner than 200 ms after construction.
        if (!force && m_clock.elapsed() < 200)
            return;
        m_clock.restart();
        // With no callback, the ticks only keep time. ServiceStopped is no FbException, so it
        // passes through the enclosing guarded unchanged, and the Service's destructor then
        // detaches during unwinding.
        if (m_progress && !m_progress(bytes))
            throw ServiceStopped();
    }

private:
    const ServiceProgress &m_progress;
    QElapsedTimer m_clock;
};

void writeAll(QIODevice &out, const unsigned char *data, qint64 size)
{
    // A short write is an error; otherwise the backup would be silently cut.
    if (out.write(reinterpret_cast<const char *>(data), size) != size)
        throw Error(QStringLiteral("Не удалось записать резервную копию: %1").arg(out.errorString()));
}

} // namespace

QString ServiceManager::databaseFile(const QString &database)
{
    return targetOf(database).path;
}

void ServiceManager::backup(const ConnectionParams &database, QIODevice &out, const ServiceProgress &progress)
{
    // The Service lives inside the lambda, so an FbException from attach, start or query is turned
    // into db::Error.
    fb::guarded([&] {
        Service service(database);
        service.start(isc_action_svc_backup, [&](IXpbBuilder *spb, fb::Status &st) {
            spb->insertString(st.get(), isc_spb_dbname, service.path().toUtf8().constData());
            // Naming stdout as the backup file makes the engine deliver the backup through the
            // query replies.
            spb->insertString(st.get(), isc_spb_bkp_file, "stdout");
        });
        const std::vector<unsigned char> send = oneSecondTimeout();
        const std::vector<unsigned char> receive{isc_info_svc_to_eof};
        Ticker ticker(progress);
        qint64 written = 0;
        // Polls until a reply brings no data and none of the wait items.
        for (bool more = true; more;) {
            more = false;
            const std::vector<unsigned char> &reply = service.query(send, receive);
            // Each item starts with a tag; an isc_info_end tag or the end of the reply stops the
            // scan.
            for (const unsigned char *p = reply.data(); p < reply.data() + reply.size() && *p != isc_info_end;) {
                switch (*p++) {
                // Example: a reply of this tag, the bytes 0x00 and 0x10, 4096 data bytes and
                // isc_info_end writes 4096 bytes and asks again.
                case isc_info_svc_to_eof: {
                    const unsigned length = readLength(p, 2);
                    writeAll(out, p, length);
                    p += length;
                    written += length;
                    // An empty data item ends the loop, but only when no wait item came in the
                    // same reply.
                    more = more || length > 0;
                    break;
                }
                case isc_info_truncated:
                case isc_info_svc_timeout:
                case isc_info_data_not_ready:
                    // The engine is still working or the reply was full, so ask again.
                    more = true;
                    break;
                default:
                    // An unknown tag has no known length, so the scan cannot go on.
                    throw Error(QStringLiteral("Непонятный ответ сервера при резервном копировании"));
                }
            }
            ticker.tick(written);
        }
        // Forced, so the caller always hears the final count.
        ticker.tick(written, true);
    });
}

void ServiceManager::restore(QIODevice &in, const ConnectionParams &database, const ServiceProgress &progress)
{
    fb::guarded([&] {
        Service service(database);
        service.start(isc_action_svc_restore, [&](IXpbBuilder *spb, fb::Status &st) {
            // Naming stdin as the backup file makes the engine ask for the backup through the
            // query replies.
            spb->insertString(st.get(), isc_spb_bkp_file, "stdin");
            spb->insertString(st.get(), isc_spb_dbname, service.path().toUtf8().constData());
            // isc_spb_res_create asks for a new file to be made.
            spb->insertInt(st.get(), isc_spb_options, isc_spb_res_create);
        });
        const std::vector<unsigned char> receive{isc_info_svc_to_eof, isc_info_svc_stdin};
        Ticker ticker(progress);
        QStringList output;
        // How many bytes the engine asked for in the last reply; zero means nothing is sent.
        unsigned requested = 0;
        qint64 fed = 0;
        // No timeout here: a reply that comes back empty-handed would ask again for
        // data the engine holds already, and the next block would overwrite it.
        std::vector<unsigned char> chunk(16384);
        for (bool more = true; more;) {
            std::vector<unsigned char> send;
            // The first query sends nothing; data goes out only in answer to a request.
            if (requested > 0) {
                // At most one chunk is read, even when the engine asked for more.
                const qint64 got = in.read(reinterpret_cast<char *>(chunk.data()),
                                           std::min<qint64>(requested, qint64(chunk.size())));
                if (got < 0)
                    throw Error(QStringLiteral("Не удалось прочитать резервную копию: %1").arg(in.errorString()));
                send.push_back(isc_info_svc_line);
                // At the end of input got is 0, and an item of length zero is sent.
                putLength(send, unsigned(got), 2);
                send.insert(send.end(), chunk.begin(), chunk.begin() + got);
                fed += got;
            }
            more = false;
            // Reset so that only the newest reply's request counts.
            requested = 0;
            const std::vector<unsigned char> &reply = service.query(send, receive);
            for (const unsigned char *p = reply.data(); p < reply.data() + reply.size() && *p != isc_info_end;) {
                switch (*p++) {
                case isc_info_svc_stdin:
                    requested = readLength(p, 4);
                    // Example: a request of 100000 makes the next round send 16384 bytes at most.
                    more = more || requested > 0;
                    break;
                case isc_info_svc_to_eof: {
                    const unsigned length = readLength(p, 2);
                    if (length > 0)
                        output << QString::fromUtf8(reinterpret_cast<const char *>(p), length);
                    p += length;
                    more = more || length > 0;
                    break;
                }
                case isc_info_truncated:
                case isc_info_svc_timeout:
                case isc_info_data_not_ready:
                    more = true;
                    break;
                default:
                    throw Error(QStringLiteral("Непонятный ответ сервера при восстановлении"));
                }
            }
            // Reports the bytes fed so far, not the size of the new file.
            ticker.tick(fed);
        }
        // Forced, so the final count is reported even right after the last timed tick.
        ticker.tick(fed, true);
        // Without verbose output the engine says something only when it fails.
        if (!output.isEmpty())
            throw Error(output.join(u'\n'));
    });
}

} // namespace db
