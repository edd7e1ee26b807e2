/*
 * A modal dialog that shows a SheetGrid read-only in a table through SheetGridModel and reports
 * whether it was accepted. Each ShowPreview replaces the model's grid, so maxRow counts the rows
 * of the grid shown last.
 */
#include "estimates/ui/ExcelToGrid.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/OkCancelButtons.h"

#include "common/workbook/SheetGridModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmExcelToGrid::TfmExcelToGrid(QWidget *parent)
    : QDialog(parent), sgExcel(new QTableView), m_model(new workbook::SheetGridModel(this))
{
    setObjectName(QStringLiteral("fmExcelToGrid"));
    setWindowTitle(QStringLiteral("Просмотр листа сметы"));
    resize(900, 600);

    sgExcel->setObjectName(QStringLiteral("sgExcel"));
    sgExcel->setModel(m_model);
    // The grid cannot be edited; with no word wrap, rows stay at a fixed 16 pixels.
    sgExcel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgExcel->setWordWrap(false);
    sgExcel->verticalHeader()->hide();
    sgExcel->verticalHeader()->setMinimumSectionSize(16);
    sgExcel->verticalHeader()->setDefaultSectionSize(16);
    fitColumns(sgExcel);

    auto *buttons = new OkCancelButtons(this);
    butOk = buttons->butOk;
    butCancel = buttons->butCancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sgExcel, 1);
    layout->addWidget(buttons);
}

bool TfmExcelToGrid::ShowPreview(const workbook::SheetGrid &grid)
{
    m_model->setGrid(grid);
    // Each new grid starts at its top, with the focus on "Ок".
    sgExcel->scrollToTop();
    butOk->setFocus();
    return exec() == QDialog::Accepted;
}

int TfmExcelToGrid::maxRow() const
{
    return m_model->grid().rowCount();
}
