/*
 * Builds read-only table views over a DataSet and sets their column widths, row heights and shown
 * fields. Widths given to setColumnWidth pass through scaledWidth. For a header inside a view they
 * become preferred minimums for ColumnFit instead of fixed sizes, and fitRowsToText and
 * newDataGrid rely on that.
 */
#include "common/ui/DataGrid.h"

#include "common/dataset/DataSet.h"
#include "common/ui/ColumnFit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kOriginalCharWidth = 5.0;

} // namespace

QTableView *newDataGrid(const QString &objectName, DataSet *dataSet, QAbstractItemModel *shown)
{
    auto *grid = new QTableView;
    grid->setObjectName(objectName);
    // A parentless model gets the grid as parent and is deleted with it; a model that already has
    // a parent keeps its owner.
    if (!shown)
        shown = dataSet;
    else if (!shown->parent())
        shown->setParent(grid);
    grid->setModel(shown);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    fitColumns(grid);
    // The view creates its selection model in setModel, so this connection must follow it. An
    // invalid current index leaves the dataset's row as it is.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [dataSet](const QModelIndex &current) {
                         if (current.isValid())
                             dataSet->selectRow(current.row());
                     });
    // A reset clears the view's current index, so it is put back on the dataset's current row,
    // column 0. A negative current row leaves the grid with none.
    QObject::connect(shown, &QAbstractItemModel::modelReset, grid, [grid, dataSet, shown] {
        if (dataSet->currentRow() >= 0)
            grid->setCurrentIndex(shown->index(dataSet->currentRow(), 0));
    });
    return grid;
}

void fitRowsToText(QTableView *grid, const DataSet *dataSet, const QString &field, int width)
{
    grid->setWordWrap(true);
    const auto fit = [grid, dataSet, field, width] {
        const int column = dataSet->fieldIndex(field);
        if (column >= 0)
            setColumnWidth(grid->horizontalHeader(), column, width);
        grid->resizeRowsToContents();
    };
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, fit);
    fit();
}

int scaledWidth(const QWidget *widget, int originalPixels)
{
    const int charWidth = QFontMetrics(widget->font()).averageCharWidth();
    // For a font averaging 7 pixels a character, 100 original pixels become lround(700 / 5.0) =
    // 140.
    return int(std::lround(originalPixels * charWidth / kOriginalCharWidth));
}

void setColumnWidth(QHeaderView *header, int section, int originalPixels)
{
    const int pixels = scaledWidth(header, originalPixels);
    if (auto *view = qobject_cast<QAbstractItemView *>(header->parentWidget()))
        ColumnFit::of(view)->setPreferredWidth(section, pixels);
    else
        header->resizeSection(section, std::max(pixels, header->sectionSizeHint(section)));
}

void showFields(QTableView *grid, const DataSet *dataSet, const QStringList &fields)
{
    QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        grid->setColumnHidden(column, true);
    int visual = 0;
    for (const QString &field : fields) {
        const int logical = dataSet->fieldIndex(field);
        if (logical < 0)
            continue;
        grid->setColumnHidden(logical, false);
        // Only shown fields advance visual, so they fill the leftmost places in the given order. A
        // field missing from the dataset takes no place and stays hidden.
        header->moveSection(header->visualIndex(logical), visual++);
    }
}
