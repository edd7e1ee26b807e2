#pragma once

#include "Verb.h"
#include "calc/TypesPTO.h"
#include "common/db/Connection.h"

#include <functional>
#include <memory>

class UserInteraction;

// What the verbs of a month's act share: the project's acts database found through
// the acts register (--akt-stroyka), its coefficients, keys and numbers of options,
// and rows printed tab-separated under a header line or as JSON lines.
struct MonthProject
{
    std::unique_ptr<db::Connection> work;
    IDataType koof;
};

// Runs a verb's work: a failure the user is told about gives its message and exit 1.
int runMonthVerb(const std::function<int()> &work);

// The project of --akt-stroyka; throws MonthCliError when it is missing or names no file.
MonthProject openMonthProject(const CliArgs &args, UserInteraction &ui);

// The whole number of a required option; throws MonthCliError naming the usage otherwise.
int intOption(const CliArgs &args, const QString &option, const char *usage);
// A number's text with either "." or "," turned into the regional separator.
QString regionalNumberText(const QString &text);
// A number written with "." or the regional separator.
double numberOption(const CliArgs &args, const QString &option, const char *usage);

class RowPrinter
{
public:
    RowPrinter(const CliArgs &args, QStringList header);
    void print(const QStringList &values);

private:
    bool m_json;
    QStringList m_header;
};
