/*
 * Gives a line-by-line SQL console on one of three stores of the working folder. --db picks SMETA
 * (the default), SPUSER or SPRAV, and the chosen store is connected and upgraded before input is
 * read. Each statement's output is followed by a "--" line. Any failed statement makes the exit
 * code 1, but later lines still run.
 */
#include "Verb.h"

#include "CliInteraction.h"
#include "acts/StoreUpgrades.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"
#include "store/DM.h"

#include <QFile>

namespace {

// Runs the statements read from standard input, one a line, on one store of the
// working folder and prints their rows; the store stays open until the input ends.
int sql(const CliArgs &args)
{
    // The name is upper-cased, so "--db spuser" selects SPUSER.
    const QString store = args.value(QStringLiteral("--db")).isEmpty() ? QStringLiteral("SMETA")
                                                                         : args.value(QStringLiteral("--db")).toUpper();
    if (store != u"SMETA" && store != u"SPUSER" && store != u"SPRAV") {
        cliErr() << "--db: SMETA, SPUSER или SPRAV\n";
        return 2;
    }
    CliInteraction ui(false);
    TfmDM dm(ui);
    if (!dm.ConnectIB(args.workDir()))
        return 1;
    upgradeStores(dm);
    db::Connection *connection = store == u"SMETA" ? dm.ibdbSmeta() : store == u"SPUSER" ? dm.ibdbSpuser() : dm.ibdbSprav();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    int rc = 0;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        try {
            db::Statement statement = connection->prepare(line);
            // SELECT statements print tab-separated rows. Other statements run in their own
            // transaction, committed as soon as the statement succeeds.
            if (statement.isSelect()) {
                db::Cursor rows = statement.open();
                while (rows.next()) {
                    QStringList cells;
                    for (int i = 0; i < rows.columnCount(); ++i)
                        cells << rows.toString(i);
                    cliOut() << cells.join(u'\t') << '\n';
                }
            } else {
                StoreTransaction transaction(*connection);
                statement.execute();
                transaction.commit();
            }
            // No transaction waits with the verb for the next line.
            connection->endReading();
        } catch (const db::Error &e) {
            // A db::Error only marks the run as failed. The loop goes on to the next line, and rc
            // stays 1 from then on.
            cliErr() << e.userText() << '\n';
            cliErr().flush();
            rc = 1;
        }
        // The "--" separator follows every non-empty line, whether it succeeded or failed, so
        // whoever reads stdout can tell where each statement's output ends.
        cliOut() << "--\n";
        cliOut().flush();
    }
    return rc;
}

const VerbRegistration registration("sql", "[--db SMETA|SPUSER|SPRAV]   выполнить запросы со стандартного ввода",
                                    {}, sql);

} // namespace
