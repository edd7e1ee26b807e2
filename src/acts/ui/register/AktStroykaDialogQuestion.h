#pragma once

#include "acts/SendToAkts.h"

#include <functional>

class TfmAktStroykaEdit;

// The contract of a project being sent, asked with the dialog of the acts project's
// contract; "Отмена" sends it without a contract, which can be chosen later.
class AktStroykaDialogQuestion : public AktStroykaQuestion
{
public:
    // dialog gives the dialog when it is needed (nullptr: the registers are not open).
    explicit AktStroykaDialogQuestion(std::function<TfmAktStroykaEdit *()> dialog) : m_dialog(std::move(dialog)) {}
    void EditAktStroyka(AktStroykaRow &row) override;

private:
    std::function<TfmAktStroykaEdit *()> m_dialog;
};
