#pragma once

#include "acts/ui/dialogs/RegisterList.h"

class TfmOrgan;

// "Справочник организаций": the organisations with the organisation editor.
class TfmSPOrgan : public RegisterList
{
    Q_OBJECT

public:
    TfmSPOrgan(DataSet &ibOrgan, UserInteraction &ui, QWidget *parent = nullptr);

    TfmOrgan *fmOrgan;
};
