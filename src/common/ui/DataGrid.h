#pragma once

#include <QString>

class DataSet;
class QAbstractItemModel;
class QHeaderView;
class QTableView;
class QWidget;

// A read-only grid over a dataset, shown through the model (the dataset itself when
// nullptr; a model without a parent becomes the grid's): whole rows are selected, the
// dataset's current row follows the grid's, after the dataset is read again the grid
// stands on its current row, and its columns follow the rule of ColumnFit.
QTableView *newDataGrid(const QString &objectName, DataSet *dataSet, QAbstractItemModel *shown = nullptr);

// Wraps the text of the field's column at the width (in the pixels of scaledWidth) and fits
// every row's height to its text, now and whenever the dataset is read again.
void fitRowsToText(QTableView *grid, const DataSet *dataSet, const QString &field, int width);

// Widths in this program are given in pixels of the font its forms were first drawn with,
// MS Sans Serif 8pt, whose characters are 5 pixels wide on average. The same width for the
// widget's own font, so that the same text fits.
int scaledWidth(const QWidget *widget, int originalPixels);
// Gives a column at least the width of such pixels; the grid's rule of columns
// (ColumnFit) widens it for its title and values.
void setColumnWidth(QHeaderView *header, int section, int originalPixels);
// Shows only these fields of the dataset, in this order.
void showFields(QTableView *grid, const DataSet *dataSet, const QStringList &fields);
