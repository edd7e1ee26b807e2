#pragma once

#include "common/workbook/SheetGrid.h"

// The preview of a sheet that has been read and not yet stored: the GUI shows
// the grid in TfmExcelToGrid, kamdor-cli and tests answer at once.
class SheetPreview
{
public:
    virtual ~SheetPreview() = default;
    // True for "Ок", false for "Отмена".
    virtual bool ShowPreview(const workbook::SheetGrid &grid) = 0;
};

// Takes every sheet without showing it.
class AcceptingPreview : public SheetPreview
{
public:
    bool ShowPreview(const workbook::SheetGrid &) override { return true; }
};
