#pragma once

#include "estimates/SheetPreview.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace workbook {
class SheetGridModel;
}

// The preview of a read sheet (one per program): the grid sgExcel of cell texts,
// whose title row is the sheet's first row, with "Ок" and "Отмена".
class TfmExcelToGrid : public QDialog, public SheetPreview
{
    Q_OBJECT

public:
    explicit TfmExcelToGrid(QWidget *parent = nullptr);

    // Shows the grid modally; true when it is closed with "Ок".
    bool ShowPreview(const workbook::SheetGrid &grid) override;
    // The number of sheet rows of the grid shown last.
    int maxRow() const;

    QTableView *sgExcel;
    QPushButton *butOk;
    QPushButton *butCancel;

private:
    workbook::SheetGridModel *m_model;
};
