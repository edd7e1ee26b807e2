/*
 * Verbs that add organisations and contracts, link a contract to a construction's acts, and read
 * or set its coefficients. Each verb checks its options first and returns 2 on a bad one before
 * any store is opened. OpenRegisters then connects the working folder's store and runs
 * upgradeStores. run executes the writing step under guarded and maps a failure to exit 1.
 * organ-add and dogovor-add print the new key to stdout.
 */
#include "CliInteraction.h"
#include "Verb.h"
#include "acts/StoreUpgrades.h"
#include "acts/registers/AktStroykaRegister.h"
#include "acts/registers/DogovorRegister.h"
#include "acts/registers/OrganRegister.h"
#include "calc/KoofText.h"
#include "common/ErrorBoundary.h"
#include "common/RegionalFormat.h"
#include "store/DM.h"

#include <optional>

namespace {

// The registers of the working folder's store, upgraded as at the program's start.
struct OpenRegisters
{
    // ui is declared before dm, so it is constructed first and is ready when dm is built with it.
    CliInteraction ui{false};
    TfmDM dm{ui};
    bool open = false;

    explicit OpenRegisters(const CliArgs &args)
    {
        // On a failed connection open stays false; run then returns 1 without running the step.
        if (!dm.ConnectIB(args.workDir()))
            return;
        upgradeStores(dm);
        open = true;
    }
};

// The key given with an option; nullopt (told) when it is missing or not a whole number.
std::optional<int> keyOption(const CliArgs &args, const QString &option)
{
    bool ok = false;
    // Empty or non-numeric text fails toInt, and zero or negative keys are refused as well. For
    // example, "--zakaz 0" and "--zakaz abc" both print the hint.
    const int kod = args.value(option).toInt(&ok);
    if (!ok || kod <= 0) {
        cliErr() << "Укажите код: " << option << " КОД\n";
        return std::nullopt;
    }
    return kod;
}

// A date in the regional short format or as yyyy-MM-dd; an invalid QDate when not given.
std::optional<QDate> dateOption(const CliArgs &args, const QString &option)
{
    const QString text = args.value(option).trimmed();
    // An absent option gives an invalid QDate inside the optional, meaning "not given". Unparsable
    // text gives nullopt instead.
    if (text.isEmpty())
        return QDate();
    // The regional short format is tried first. Only when it yields no valid date is the text
    // parsed as ISO yyyy-MM-dd.
    QDate date = RegionalFormat::current().textToDate(text);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        cliErr() << "Дата не распознана: " << text << '\n';
        return std::nullopt;
    }
    return date;
}

// Runs a step that writes; its failure is told and gives exit code 1.
template <typename Step>
int run(OpenRegisters &registers, Step &&step)
{
    if (!registers.open)
        return 1;
    // guarded reports any failure through ui. A true result maps to exit 0.
    return guarded(registers.ui, step) ? 0 : 1;
}

int organAdd(const CliArgs &args)
{
    FieldTexts texts;
    // texts is keyed by store field name. Each value is read from the field's option with a "--"
    // prefix, and an absent option gives empty text.
    for (const RegisterField &f : OrganFields())
        texts.insert(QLatin1String(f.field), args.value(QStringLiteral("--") + QLatin1String(f.option)));
    // Only the organisation's name is required; every other field may stay empty.
    if (texts.value(QStringLiteral("NAME")).trimmed().isEmpty()) {
        cliErr() << "Укажите наименование: kamdor-cli organ-add --name НАИМЕНОВАНИЕ [--rs ...]\n";
        return 2;
    }
    OpenRegisters registers(args);
    return run(registers, [&] { cliOut() << AddOrgan(*registers.dm.ibdbSpuser(), texts) << '\n'; });
}

int dogovorAdd(const CliArgs &args)
{
    const auto zakaz = keyOption(args, QStringLiteral("--zakaz"));
    const auto podr = keyOption(args, QStringLiteral("--podr"));
    const auto date = dateOption(args, QStringLiteral("--date"));
    const auto dateEnd = dateOption(args, QStringLiteral("--date-end"));
    // All four options are parsed before this check, so each bad one prints its own message before
    // the single exit 2.
    if (!zakaz || !podr || !date || !dateEnd)
        return 2;
    DogovorRow row{args.value(QStringLiteral("--num")), *date, *dateEnd, *zakaz, *podr, {},
                   args.value(QStringLiteral("--note")), args.value(QStringLiteral("--stroyka"))};
    // SUMMA is set only when --summa is given and parses as money. Unparsable text exits 2 before
    // the store is opened.
    if (const QString summa = args.value(QStringLiteral("--summa")).trimmed(); !summa.isEmpty()) {
        const auto money = Money::fromText(summa);
        if (!money) {
            cliErr() << "Сумма не является числом: " << summa << '\n';
            return 2;
        }
        row.SUMMA = *money;
    }
    OpenRegisters registers(args);
    return run(registers, [&] { cliOut() << AddDogovor(*registers.dm.ibdbSpuser(), row) << '\n'; });
}

int aktDogovor(const CliArgs &args)
{
    const auto akt = keyOption(args, QStringLiteral("--akt-stroyka"));
    const auto dogovor = keyOption(args, QStringLiteral("--dogovor"));
    if (!akt || !dogovor)
        return 2;
    OpenRegisters registers(args);
    return run(registers, [&] {
        // The current record is read and only KOD_DOGOVOR is changed. The rest is written back as
        // it was read, using both connections.
        AktStroykaDogovor value = ReadAktDogovor(*registers.dm.ibdbSmeta(), *akt);
        value.KOD_DOGOVOR = *dogovor;
        SaveAktDogovor(*registers.dm.ibdbSmeta(), *registers.dm.ibdbSpuser(), *akt, value);
    });
}

// koof --akt-stroyka K prints the coefficients; with key=value pairs sets them and saves.
int koof(const CliArgs &args)
{
    const auto akt = keyOption(args, QStringLiteral("--akt-stroyka"));
    if (!akt)
        return 2;
    std::vector<std::pair<QString, double>> changes;
    for (const QString &pair : args.positional()) {
        // The key is the text before the first '=' and the value is everything after it. For
        // example, "X=abc" gives key X and value text "abc", which then fails as a number.
        const QString key = pair.section(u'=', 0, 0);
        bool ok = false;
        const double value = RegionalFormat::current().textToNumber(pair.section(u'=', 1).trimmed(), &ok);
        // The key is checked on a throwaway IDataType before the value, so an unknown key is
        // reported even when its value is also bad.
        IDataType probe;
        if (!KoofField(probe, key)) {
            cliErr() << "Коэффициент " << key << " не существует. Коэффициенты: " << KoofKeys().join(u' ') << '\n';
            return 2;
        }
        if (!ok || !pair.contains(u'=')) {
            cliErr() << "Значение коэффициента не является числом: " << pair << '\n';
            return 2;
        }
        changes.emplace_back(key, value);
    }
    OpenRegisters registers(args);
    return run(registers, [&] {
        IDataType koof = ReadAktKoof(*registers.dm.ibdbSmeta(), *akt);
        // Changes are applied in the order given, so a key repeated on the command line ends with
        // its last value.
        for (const auto &[key, value] : changes)
            *KoofField(koof, key) = value;
        // With no pairs nothing is saved and the verb only prints the coefficients.
        if (!changes.empty())
            SaveAktKoof(*registers.dm.ibdbSmeta(), *akt, koof);
        // ComposeKoof's text is split at CRLF and empty lines are dropped. Each remaining line is
        // printed with a plain newline.
        for (const QString &line : ComposeKoof(koof).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            cliOut() << line << '\n';
    });
}

const VerbRegistration organAddVerb(
    "organ-add",
    "--name НАИМЕНОВАНИЕ [--rs --bank --mfo --inn --addres --telefon --okonx --nds-inn --doljnrukovod --rukovod "
    "--buhgalter ТЕКСТ]   новая организация, напечатать её код",
    {}, organAdd);
const VerbRegistration dogovorAddVerb("dogovor-add",
                                      "--zakaz КОД --podr КОД [--num НОМЕР --date ДАТА --date-end ДАТА --summa СУММА "
                                      "--note ТЕКСТ --stroyka ТЕКСТ]   новый договор, напечатать его код",
                                      {}, dogovorAdd);
const VerbRegistration aktDogovorVerb("akt-dogovor", "--akt-stroyka КОД --dogovor КОД   договор стройки в актах", {},
                                      aktDogovor);
const VerbRegistration koofVerb("koof", "--akt-stroyka КОД [КЛЮЧ=ЗНАЧЕНИЕ ...]   исходные данные стройки в актах", {},
                                koof);

} // namespace
