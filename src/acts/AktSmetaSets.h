#pragma once

#include "common/dataset/DataSet.h"

#include <memory>

// The datasets of an estimate view (TfrmAktSmeta): the estimate's lines (AKT_RAB) by key
// with the resources of the current one (AKT_RES), its gathered materials (AKT_MAT) by
// section and resource code, and the M29 table (M29_1) in stored order.
class AktSmetaSets
{
public:
    AktSmetaSets(db::Connection &work, int kodAktSmeta);

    // Reads (again) every dataset; the resources follow the current line.
    void open();

    std::unique_ptr<DataSet> ibAktRab, ibAktRes, ibAktMat, ibM29_1;

private:
    int m_kodAktSmeta;
};
