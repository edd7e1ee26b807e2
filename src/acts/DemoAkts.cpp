/*
 * Builds the demo project of the acts workspace from the example databases of a working folder.
 * sendDemoProject picks a stroyka, registers a demo contract and sends the stroyka to the acts
 * under that contract. It then stores surcharges for the sent row, opens two months and fills them
 * through DemoMonths. Each failure along the way is thrown as a db::Error.
 */
#include "acts/DemoAkts.h"

#include "acts/AktCalendar.h"
#include "acts/AktWorkCommands.h"
#include "acts/DMWork.h"
#include "acts/DemoMonths.h"
#include "acts/SendToAkts.h"
#include "acts/registers/AktStroykaRegister.h"
#include "acts/registers/DemoRegisters.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/Statement.h"
#include "store/WorkingFolder.h"

#include <QDate>

namespace {

// The surcharges of a typical project, so the demo's totals show each of them.
IDataType demoKoof()
{
    IDataType koof;
    koof.SkladMat = 2;
    koof.SkladImport = 1.5;
    koof.SkladObo = 1.2;
    koof.TranspMat = 3;
    koof.TranspObo = 1;
    koof.zPPH = 8;
    koof.zPZP = 5;
    koof.zInsurance = 0.5;
    koof.zRisk = 1;
    koof.zNDS = 12;
    return koof;
}

} // namespace

namespace DemoAkts {

void sendDemoProject(const QString &workDir, UserInteraction &ui)
{
    const IniFile ini(WorkingFolder::iniPath(workDir));
    const QString base = WorkingFolder::baseDir(workDir);
    auto smeta = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SMETA.FDB")));
    auto spuser = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPUSER.FDB")));
    // Takes the stroyka with the lowest KOD that has at least one estimate with STATUS 2; with
    // none the demo cannot go on.
    db::Cursor processed = smeta->query(QStringLiteral("SELECT FIRST 1 T.KOD FROM STROYKA T WHERE EXISTS (SELECT 1 "
                                                       "FROM OBEKT O JOIN SMETA S ON S.KOD_OBEKT = O.KOD "
                                                       "WHERE O.KOD_STROYKA = T.KOD AND S.STATUS = 2) ORDER BY T.KOD"));
    if (!processed.next())
        throw db::Error(QStringLiteral("В примере нет обработанной стройки"));
    const int stroyka = processed.toInt(0);
    processed.close();

    const int dogovor = DemoRegisters::addDemoDogovor(*spuser);

    FixedAktStroyka contract(dogovor);
    // The outcome's row is the one the send created: its KOD keys the surcharges, and its
    // BASE_FILE names the acts database opened below.
    const SendToAktsOutcome out = SendStroykaToAktCommand({workDir, *smeta, *spuser, ui, contract, true}, stroyka);
    if (out.result != SendToAktsOutcome::Result::Sent)
        throw db::Error(QStringLiteral("Пример не отправлен в Акты"));
    SaveAktKoof(*smeta, out.row.KOD, demoKoof());

    // Two months of the contract's year are opened, so the acts have something to show.
    auto sprav = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPRAV.FDB")));
    const AktCalendar calendar = AktCalendar::read(*sprav);
    // Connecting through ConnectAktWork upgrades the file, first copying it into the working
    // folder when the upgrade would change it.
    auto work = ConnectAktWork(databaseParams(ini, out.row.BASE_FILE), ui, workDir);
    if (!work)
        throw db::Error(QStringLiteral("Пример не открыт в Актах"));
    for (int month : {1, 2})
        CreateAktMonthCommand({*work, calendar, ui}, calendar.yearCode(QStringLiteral("2026")), month);
    // Uses the same surcharges as those saved above.
    DemoMonths::fillDemoMonths(*work, demoKoof(), ui);
}

} // namespace DemoAkts
