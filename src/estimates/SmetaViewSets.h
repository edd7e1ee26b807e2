#pragma once

#include "common/dataset/DataSet.h"

#include <memory>

// The read-only datasets of the estimate views. Each selects the columns its grid
// shows, in the grid's order, titled by their field names; Name_Rab and Name_Res
// are the first 500 characters of a line's NAME.

// The datasets of an estimate's tab (TfrmLoadSmeta): the loaded items with the
// resources of the current one, the processed items likewise, and the totals rows,
// whose two columns without a field stay empty. Items come in the order they were
// stored, resources by NUM.
class LoadSmetaSets
{
public:
    LoadSmetaSets(db::Connection &smeta, int kodSmeta);

    // Reads (again) every dataset; a resource dataset follows its item dataset's current row.
    void open();
    void close();

    std::unique_ptr<DataSet> ibLoadSmeta, ibLoadRes, ibSmSmeta, ibSmRes, ibItogSmeta;
};

// The dataset of TfmSmSmetaView, closed; SelectSmSmetaView narrows it to the processed
// items of one estimate (with their full names) and reads them.
std::unique_ptr<DataSet> SmSmetaViewSet(db::Connection &smeta);
void SelectSmSmetaView(DataSet &set, int kodSmeta);

// Characters of NAME shown in the name columns of the tab's grids.
inline constexpr int kShownNameLength = 500;
