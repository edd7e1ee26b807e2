#pragma once

#include <QString>

class DataSet;
class QAbstractItemModel;
class QTableView;

// A read-only grid over a dataset, shown through the model (the dataset itself when
// nullptr; a model without a parent becomes the grid's): whole rows are selected, the dataset's current row follows the grid's, and
// after the dataset is read again the grid stands on its current row.
QTableView *newDataGrid(const QString &objectName, DataSet *dataSet, QAbstractItemModel *shown = nullptr);

// Wraps the text of the field's column at the width and fits every row's height to its
// text, now and whenever the dataset is read again.
void fitRowsToText(QTableView *grid, const DataSet *dataSet, const QString &field, int width);
