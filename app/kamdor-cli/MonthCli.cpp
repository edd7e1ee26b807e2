/*
 * Shared helpers of the month verbs. runMonthVerb turns thrown errors into exit codes, intOption
 * and numberOption read options or throw a usage error, openMonthProject connects the acts
 * database of --akt-stroyka, and RowPrinter prints rows. Verbs run all their work inside
 * runMonthVerb so usage errors exit 2 and other AppError failures exit 1.
 */
#include "MonthCli.h"

#include "acts/AktRegister.h"
#include "acts/DMWork.h"
#include "acts/StoreUpgrades.h"
#include "acts/registers/AktStroykaRegister.h"
#include "common/AppError.h"
#include "common/IniFile.h"
#include "common/RegionalFormat.h"
#include "common/db/DatabaseSettings.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Wrong usage: exit 2 with the verb's usage.
class MonthUsageError : public AppError
{
public:
    using AppError::AppError;
};

} // namespace

int runMonthVerb(const std::function<int()> &work)
{
    try {
        return work();
    } catch (const MonthUsageError &e) {
        cliErr() << e.message() << '\n';
        return 2;
    } catch (const AppError &e) {
        cliErr() << e.userText() << '\n';
        return 1;
    }
}

int intOption(const CliArgs &args, const QString &option, const char *usage)
{
    bool ok = false;
    const int value = args.value(option).toInt(&ok);
    // A missing option reads as empty text, which fails toInt, so it becomes a usage error; zero
    // and negative numbers are accepted.
    if (!ok)
        throw MonthUsageError(QStringLiteral("Укажите %1: kamdor-cli %2").arg(option, QString::fromUtf8(usage)));
    return value;
}

QString regionalNumberText(const QString &text)
{
    const QChar separator = RegionalFormat::current().decimalSeparator();
    // Both '.' and ',' become the regional separator: with ',' as separator, " 1.5 " becomes
    // "1,5".
    return text.trimmed().replace(u'.', separator).replace(u',', separator);
}

double numberOption(const CliArgs &args, const QString &option, const char *usage)
{
    bool ok = false;
    const double value = RegionalFormat::current().textToNumber(regionalNumberText(args.value(option)), &ok);
    if (!ok)
        throw MonthUsageError(QStringLiteral("Укажите %1 числом: kamdor-cli %2").arg(option, QString::fromUtf8(usage)));
    return value;
}

MonthProject openMonthProject(const CliArgs &args, UserInteraction &ui)
{
    // The usage names a generic verb because this helper serves every month verb.
    const int kod = intOption(args, QStringLiteral("--akt-stroyka"), "ВЕРБ --akt-stroyka КОД ...");
    TfmDM dm(ui);
    // The estimate store is only used here to find the register row and the coefficients; just
    // work and koof leave this function.
    if (!dm.ConnectIB(args.workDir()))
        throw AppError(QStringLiteral("Нет базы смет в рабочей папке ") + args.workDir());
    upgradeStores(dm);
    const AktStroykaRow row = AktRegister::find(*dm.ibdbSmeta(), QString::number(kod));
    MonthProject project;
    project.koof = ReadAktKoof(*dm.ibdbSmeta(), kod);
    project.work = ConnectAktWork(databaseParams(IniFile(WorkingFolder::iniPath(args.workDir())), row.BASE_FILE), ui,
                                  args.workDir());
    if (!project.work)
        throw AppError(QStringLiteral("Ошибка соединения с базой данных WORK.FDB"));
    return project;
}

// In text mode the header is written at construction, so verbs create the printer only after work
// that may throw.
RowPrinter::RowPrinter(const CliArgs &args, QStringList header)
    : m_json(args.has(QStringLiteral("--json"))), m_header(std::move(header))
{
    if (!m_json)
        cliOut() << m_header.join(u'\t') << '\n';
}

void RowPrinter::print(const QStringList &values)
{
    if (!m_json) {
        cliOut() << values.join(u'\t') << '\n';
        return;
    }
    QJsonObject row;
    // In JSON mode values beyond the header are dropped, keys without a value are left out, and
    // every value is written as a string.
    for (int i = 0; i < m_header.size() && i < values.size(); ++i)
        row.insert(m_header[i], values[i]);
    cliOut() << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
}
