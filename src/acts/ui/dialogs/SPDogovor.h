#pragma once

#include "acts/ui/dialogs/RegisterList.h"

class TfmDogovor;

// "Справочник договоров": the contracts with the contract editor.
class TfmSPDogovor : public RegisterList
{
    Q_OBJECT

public:
    TfmSPDogovor(DataSet &ibDogovor, DataSet &ibOrgan, UserInteraction &ui, QWidget *parent = nullptr);

    TfmDogovor *fmDogovor;
};
