#include "ExcelToGrid.h"

#include "workbook/SheetGridModel.h"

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
    sgExcel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgExcel->setWordWrap(false);
    sgExcel->verticalHeader()->hide();
    sgExcel->verticalHeader()->setMinimumSectionSize(16);
    sgExcel->verticalHeader()->setDefaultSectionSize(16);

    auto *buttons = new QDialogButtonBox;
    butOk = buttons->addButton(QStringLiteral("Ок"), QDialogButtonBox::AcceptRole);
    butOk->setObjectName(QStringLiteral("butOk"));
    butOk->setDefault(true);
    butCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sgExcel, 1);
    layout->addWidget(buttons);
}

bool TfmExcelToGrid::ShowPreview(const workbook::SheetGrid &grid)
{
    m_model->setGrid(grid);
    sgExcel->scrollToTop();
    butOk->setFocus();
    return exec() == QDialog::Accepted;
}

int TfmExcelToGrid::maxRow() const
{
    return m_model->grid().rowCount();
}
