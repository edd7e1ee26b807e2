#include "acts/DemoAkts.h"

#include "acts/AktCalendar.h"
#include "acts/AktWorkCommands.h"
#include "acts/DMWork.h"
#include "acts/SendToAkts.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/Statement.h"
#include "estimates/WorkingFolder.h"

#include <QDate>

namespace {

int addOrgan(db::Connection &spuser, const QString &name, const QString &inn, const QString &rukovod)
{
    const auto kod = int32_t(spuser.nextId(QStringLiteral("GEN_ORGAN_ID")));
    spuser.execute(QStringLiteral("INSERT INTO ORGAN (KOD, NAME, INN, ADDRES, RUKOVOD) VALUES (?, ?, ?, ?, ?)"),
                   {kod, name, inn, QStringLiteral("г. Ташкент"), rukovod});
    return kod;
}

int addDogovor(db::Connection &spuser, int zakaz, int podr, const QString &stroykaName)
{
    const auto kod = int32_t(spuser.nextId(QStringLiteral("GEN_DOGOVOR_ID")));
    spuser.execute(QStringLiteral("INSERT INTO DOGOVOR (KOD, DOG_NUM, DOG_DATE, KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR, SUMMA, "
                                  "STROYKA_NAME) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {kod, QStringLiteral("17/26"), QDate(2026, 1, 15), zakaz, podr, db::Decimal{250000000000, 2},
                    stroykaName});
    return kod;
}

} // namespace

namespace DemoAkts {

void sendDemoProject(const QString &workDir, UserInteraction &ui)
{
    const IniFile ini(WorkingFolder::iniPath(workDir));
    const QString base = WorkingFolder::baseDir(workDir);
    auto smeta = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SMETA.FDB")));
    auto spuser = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPUSER.FDB")));
    db::Cursor processed = smeta->query(QStringLiteral("SELECT FIRST 1 T.KOD, T.NAME FROM STROYKA T WHERE EXISTS (SELECT 1 "
                                                       "FROM OBEKT O JOIN SMETA S ON S.KOD_OBEKT = O.KOD "
                                                       "WHERE O.KOD_STROYKA = T.KOD AND S.STATUS = 2) ORDER BY T.KOD"));
    if (!processed.next())
        throw db::Error(QStringLiteral("В примере нет обработанной стройки"));
    const int stroyka = processed.toInt(0);
    const QString name = processed.toString(1);
    processed.close();

    const int zakaz = addOrgan(*spuser, QStringLiteral("ГУП \"Дирекция строящихся объектов\""), QStringLiteral("201234567"),
                               QStringLiteral("Каримов А. Б."));
    const int podr = addOrgan(*spuser, QStringLiteral("ООО \"Курилиш Сервис\""), QStringLiteral("302345678"),
                              QStringLiteral("Рахимов С. Т."));
    const int dogovor = addDogovor(*spuser, zakaz, podr, name);
    spuser->commitRetaining();

    FixedAktStroyka contract(dogovor);
    const SendToAktsOutcome out = SendStroykaToAktCommand({workDir, *smeta, *spuser, ui, contract, true}, stroyka);
    if (out.result != SendToAktsOutcome::Result::Sent)
        throw db::Error(QStringLiteral("Пример не отправлен в Акты"));

    // Two months of the contract's year are opened, so the acts have something to show.
    auto sprav = db::Connection::open(databaseParams(ini, base + QStringLiteral("/SPRAV.FDB")));
    const AktCalendar calendar = AktCalendar::read(*sprav);
    auto work = ConnectAktWork(databaseParams(ini, out.row.BASE_FILE), ui);
    if (!work)
        throw db::Error(QStringLiteral("Пример не открыт в Актах"));
    for (int month : {1, 2})
        CreateAktMonthCommand({*work, calendar, ui}, calendar.yearCode(QStringLiteral("2026")), month);
}

} // namespace DemoAkts
