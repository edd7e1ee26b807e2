#pragma once

class AktCalendar;
class UserInteraction;

namespace db {
class Connection;
}

// What the commands of the acts workspace work on: the project's WORK.FDB, the
// names of years and months, and the user.
struct AktWorkContext
{
    db::Connection &work;
    const AktCalendar &calendar;
    UserInteraction &ui;
};

struct NewAktMonthOutcome
{
    enum class Result { Created, Exists, Unknown };
    Result result = Result::Unknown;
    int kodMonth = 0;
    int acts = 0;
};

// "Новый месяц" after the user has chosen it: adds the month (and its year when new)
// and one act with empty accumulation rows for every estimate of the project, all
// in one transaction, with progress per estimate. A month already present is told
// "Месяц уже существует." and nothing is added.
NewAktMonthOutcome CreateAktMonthCommand(const AktWorkContext &context, int yearCode, int monthCode);

// Makes the act of every estimate for every month it lacks one (an estimate added
// after months were opened), telling each; one transaction. How many were made.
int CreateMissingAktsCommand(const AktWorkContext &context);

enum class DeleteResult { Deleted, Declined, NotFound };

// "Удалить месяц": after the question, removes the month's acts (their accumulation
// and totals first) and the month's row; tells "Удаление завершено.".
DeleteResult DeleteAktMonthCommand(const AktWorkContext &context, int kodMonth);

// "Удалить смету из объекта ": after its two questions, removes the estimate's
// lines and resources, its acts with their accumulation and totals, and its row.
DeleteResult DeleteAktSmetaCommand(const AktWorkContext &context, int kodSmeta);
