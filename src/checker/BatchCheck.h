#pragma once

#include <QStringList>
#include <optional>

class QTextStream;
class TfmDMBaseNorm;
class UserInteraction;

namespace verdix {

// verdix2010 --check FILE... [--sheet NAME] [--round] [--export DIR] [--json]:
// both checks of each workbook without a window.
struct BatchOptions
{
    QStringList files;
    QString sheet;      // empty: the first worksheet
    bool round = false; // "Округлять итоги", also when verdix.ini says so
    QString exportDir;  // where EX-<name>.xlsx goes; empty: no export
    bool json = false;

    // The options when args (the program's arguments, without its name) ask
    // for the batch form; std::nullopt when they do not. error is set for wrong usage.
    static std::optional<BatchOptions> parse(const QStringList &args, QString &error);
    static QString usage();
    // The usage of both forms, for --help.
    static QString help();
};

// Exit codes of the batch form.
enum BatchExit : int { BatchClean = 0, BatchDifferences = 1, BatchNotChecked = 2 };

// Checks every workbook, printing its rows (a header line and tab-separated
// rows, or JSON lines) and a summary line to out, and messages through ui.
// Returns the worst exit code of the workbooks: 0 no differences and no failed
// norm check, 1 some, 2 a workbook could not be checked.
int RunBatchCheck(const BatchOptions &options, bool roundSumma, const TfmDMBaseNorm &base, QTextStream &out,
                  UserInteraction &ui);

} // namespace verdix
