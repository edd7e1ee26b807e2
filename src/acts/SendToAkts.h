#pragma once

#include "acts/AktCopy.h"
#include "acts/AktRegister.h"

#include <QString>

class UserInteraction;

namespace db {
class Connection;
}

// The contract question of a sending: shown on the new register row, it may change
// NUM and NAME and choose KOD_DOGOVOR. The sending goes on however it is closed.
class AktStroykaQuestion
{
public:
    virtual ~AktStroykaQuestion() = default;
    virtual void EditAktStroyka(AktStroykaRow &row) = 0;
};

// Asks nothing: the row keeps the project's number and name and the given contract.
class FixedAktStroyka : public AktStroykaQuestion
{
public:
    explicit FixedAktStroyka(int kodDogovor = 0) : m_kodDogovor(kodDogovor) {}
    void EditAktStroyka(AktStroykaRow &row) override { row.KOD_DOGOVOR = m_kodDogovor; }

private:
    int m_kodDogovor;
};

struct SendToAktsContext
{
    QString workDir;
    db::Connection &smeta;
    db::Connection &spuser;
    UserInteraction &ui;
    AktStroykaQuestion &contract;
    // The user has already asked for the sending ("Отправить стройку в Акт?" is not asked again).
    bool confirmed = false;
};

struct SendToAktsOutcome
{
    enum class Result { Sent, Declined, NotFound, Failed };
    Result result = Result::Failed;
    AktStroykaRow row;    // the register row written
    QString backup;       // where the earlier acts database was kept, if there was one
    AktCopyResult copied;
};

// "Отправить Стройку в Акты": makes the project's own acts database in its folder
// beneath DATA from the template BASE/WORK.FDB, copies the project into it and
// registers it in AKT_STROYKA. The new database is filled under a temporary name
// and put in place, and the register row written, only when everything is
// copied: a failure or an interruption leaves no half project and the earlier
// file as it was. An earlier WORK.FDB of the folder, with the acts recorded in it,
// is kept under a dated name when the user agrees to send again (the register rows
// that named it then name the kept copy); when the user declines nothing changes.
SendToAktsOutcome SendStroykaToAktCommand(const SendToAktsContext &context, int kodStroyka);
