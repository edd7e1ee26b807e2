/*
 * The server-user verb adds or removes a server account on the working folder's databases and
 * prints each file that ServerUsers returns. The administrator account is taken from ISC_USER and
 * ISC_PASSWORD. A new user's password comes from --password or, when that is absent, from one line
 * of standard input read by readPassword. Wrong positional words give exit 2; otherwise the verb
 * returns 0.
 */
#include "Verb.h"

#include "CliInteraction.h"
#include "acts/ServerUsers.h"

#include <QFile>
#include <termios.h>
#include <unistd.h>

namespace {

// A password read from standard input, not echoed when that is a terminal: given as an
// option it would stay in the shell's history.
QString readPassword(const QString &user)
{
    // On a terminal, a prompt goes to stderr and echo is switched off for the read, then restored.
    // From a pipe, the line is read with no prompt.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        cliErr() << "Пароль пользователя " << user << " (пусто: не менять): ";
        cliErr().flush();
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QFile in;
    QString line;
    if (in.open(stdin, QIODevice::ReadOnly))
        line = QString::fromUtf8(in.readLine());
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        cliErr() << '\n';
    }
    // Trailing CR and LF are stripped, so "secret\r\n" gives "secret". An empty line gives an
    // empty password.
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

int serverUser(const CliArgs &args)
{
    const QStringList words = args.positional();
    if (words.size() != 2 || (words[0] != u"add" && words[0] != u"remove")) {
        cliErr() << "Использование: kamdor-cli server-user add ИМЯ [--password ПАРОЛЬ] | remove ИМЯ\n";
        return 2;
    }
    // The administrator's account comes from Firebird's own variables, never from an option.
    const ServerUsers::Account admin{qEnvironmentVariable("ISC_USER").trimmed(), qEnvironmentVariable("ISC_PASSWORD")};
    CliInteraction ui(false);
    const QString name = words[1];
    QStringList files;
    if (words[0] == u"add") {
        const QString password = args.has(QStringLiteral("--password")) ? args.value(QStringLiteral("--password"))
                                                                         : readPassword(name.toUpper());
        files = ServerUsers::add(args.workDir(), admin, name, password, ui);
    } else {
        files = ServerUsers::remove(args.workDir(), admin, name, ui);
    }
    for (const QString &file : files)
        cliOut() << file << '\n';
    return 0;
}

const VerbRegistration registration(
    "server-user",
    "add ИМЯ [--password ПАРОЛЬ] | remove ИМЯ   учётная запись сервера и её роль на всех базах папки "
    "(администратор: ISC_USER, ISC_PASSWORD)",
    {}, serverUser);

} // namespace
