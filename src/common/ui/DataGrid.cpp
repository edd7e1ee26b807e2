#include "common/ui/DataGrid.h"

#include "common/dataset/DataSet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kOriginalCharWidth = 5.0;

void widenToTitle(QHeaderView *header, int section)
{
    const int title = header->sectionSizeHint(section);
    if (header->sectionSize(section) < title)
        header->resizeSection(section, title);
}

} // namespace

QTableView *newDataGrid(const QString &objectName, DataSet *dataSet, QAbstractItemModel *shown)
{
    auto *grid = new QTableView;
    grid->setObjectName(objectName);
    if (!shown)
        shown = dataSet;
    else if (!shown->parent())
        shown->setParent(grid);
    grid->setModel(shown);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    keepTitlesUncut(grid->horizontalHeader());
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [dataSet](const QModelIndex &current) {
                         if (current.isValid())
                             dataSet->selectRow(current.row());
                     });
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
    return int(std::lround(originalPixels * charWidth / kOriginalCharWidth));
}

void setColumnWidth(QHeaderView *header, int section, int originalPixels)
{
    header->resizeSection(section, scaledWidth(header, originalPixels));
    widenToTitle(header, section);
}

void keepTitlesUncut(QHeaderView *header)
{
    const auto widen = [header] {
        for (int section = 0; section < header->count(); ++section)
            widenToTitle(header, section);
    };
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, widen);
    if (header->model()) {
        QObject::connect(header->model(), &QAbstractItemModel::modelReset, header, widen);
        QObject::connect(header->model(), &QAbstractItemModel::headerDataChanged, header, widen);
    }
    widen();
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
        header->moveSection(header->visualIndex(logical), visual++);
    }
}
