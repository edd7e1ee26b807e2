/*
 * Shows a register's data set in a grid with a tool bar. New and edit pass the data set to the
 * RegisterRowDialog editor. Delete asks the given question and then calls DeleteAndCommit. After
 * each of these, showCurrent moves the grid to the data set's current row. The editor is
 * reparented to the list, so the list owns it.
 */
#include "acts/ui/dialogs/RegisterList.h"

#include "acts/ui/dialogs/RegisterRowDialog.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "common/dataset/IBFun.h"
#include "common/ui/DataGrid.h"
#include "common/ui/OkCancelButtons.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

RegisterList::RegisterList(const Texts &texts, DataSet &dataSet, std::initializer_list<Column> columns,
                           RegisterRowDialog *editor, UserInteraction &ui, QWidget *parent)
    : QDialog(parent), tbRegister(new QToolBar), dbgRegister(newDataGrid(QStringLiteral("dbgRegister"), &dataSet)),
      m_dataSet(dataSet), m_editor(editor), m_ui(ui), m_deleteQuestion(QString::fromUtf8(texts.deleteQuestion))
{
    setObjectName(QLatin1String(texts.objectName));
    setWindowTitle(QString::fromUtf8(texts.title));
    // Passing the editor's own window flags keeps it a separate dialog window after setParent;
    // without them it would become a plain child widget inside the list.
    editor->setParent(this, editor->windowFlags());
    tbRegister->setObjectName(QStringLiteral("tbRegister"));
    tbRegister->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actNew = tbRegister->addAction(QString::fromUtf8(texts.newCaption), this, &RegisterList::newRow);
    actNew->setObjectName(QStringLiteral("actNew"));
    actEdit = tbRegister->addAction(QStringLiteral("Изменить"), this, &RegisterList::editRow);
    actEdit->setObjectName(QStringLiteral("actEdit"));
    actDelete = tbRegister->addAction(QStringLiteral("Удалить"), this, &RegisterList::deleteRow);
    actDelete->setObjectName(QStringLiteral("actDelete"));

    // Every column is hidden first, so only the listed columns show.
    for (int c = 0; c < dataSet.columnCount(); ++c)
        dbgRegister->setColumnHidden(c, true);
    int visual = 0;
    // Each listed column that exists is captioned, shown and moved to the next visual slot, so the
    // grid follows the list's order. For example, KOD, NAME and TELEFON end up at positions 0, 1
    // and 2. A field the data set lacks is skipped and takes no slot.
    for (const Column &column : columns) {
        const int logical = dataSet.fieldIndex(QLatin1String(column.field));
        if (logical < 0)
            continue;
        dataSet.setCaption(QLatin1String(column.field), QString::fromUtf8(column.caption));
        dbgRegister->setColumnHidden(logical, false);
        dbgRegister->horizontalHeader()->moveSection(dbgRegister->horizontalHeader()->visualIndex(logical), visual++);
    }
    dbgRegister->horizontalHeader()->setStretchLastSection(true);
    connect(dbgRegister, &QAbstractItemView::doubleClicked, this, &RegisterList::editRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tbRegister);
    layout->addWidget(dbgRegister, 1);
    layout->addWidget(new OkCancelButtons(this));
    resize(640, 420);
    showCurrent();
}

int RegisterList::currentKod() const
{
    // The key comes from the data set's current row, not from the grid's selection.
    return m_dataSet.currentRow() < 0 ? 0 : m_dataSet.integer(QStringLiteral("KOD"));
}

// Brings the grid to the data set's current row, which an append, a cancel or a delete may have
// moved. With no current row the grid is left as it is.
void RegisterList::showCurrent()
{
    if (m_dataSet.currentRow() >= 0)
        dbgRegister->setCurrentIndex(m_dataSet.index(m_dataSet.currentRow(), 0));
}

void RegisterList::newRow()
{
    guarded(m_ui, [this] { m_editor->EditRow(m_dataSet, true); });
    showCurrent();
}

void RegisterList::editRow()
{
    // Without a current row there is nothing to edit, so only the grid sync runs.
    if (m_dataSet.currentRow() >= 0)
        guarded(m_ui, [this] { m_editor->EditRow(m_dataSet, false); });
    showCurrent();
}

void RegisterList::deleteRow()
{
    // Nothing is deleted without a current row or when the user declines the question.
    if (m_dataSet.currentRow() < 0 || !m_ui.confirm(m_deleteQuestion))
        return;
    guarded(m_ui, [this] { DeleteAndCommit(m_dataSet); });
    showCurrent();
}
