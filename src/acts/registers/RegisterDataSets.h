#pragma once

#include "common/dataset/DataSet.h"

#include <memory>

class TfmDM;
class UserInteraction;

// The registers as the window's grids and dialogs edit them: the projects sent to acts
// (AKT_STROYKA of SMETA.FDB), the organisations and the contracts (ORGAN and DOGOVOR of
// SPUSER.FDB), the contracts showing their organisations' names in place of the keys.
class RegisterDataSets
{
public:
    RegisterDataSets(TfmDM &dm, UserInteraction &ui);
    ~RegisterDataSets();
    RegisterDataSets(const RegisterDataSets &) = delete;
    RegisterDataSets &operator=(const RegisterDataSets &) = delete;

    // Makes and opens the datasets over the connected store.
    void open();
    // Drops them; before the store is disconnected.
    void close();
    // How many times open made them: what holds a dataset made earlier (a dialog kept for
    // the run) must take the new ones after the store was opened again, as by a restore.
    int generation() const { return m_generation; }

    // nullptr while closed.
    DataSet *ibAktStroyka() const { return m_aktStroyka.get(); }
    DataSet *ibOrgan() const { return m_organ.get(); }
    DataSet *ibDogovor() const { return m_dogovor.get(); }

private:
    TfmDM &m_dm;
    UserInteraction &m_ui;
    std::unique_ptr<DataSet> m_aktStroyka, m_organ, m_dogovor;
    int m_generation = 0;
};
