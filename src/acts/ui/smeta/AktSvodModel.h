#pragma once

#include "calc/AktSvod.h"

#include <QAbstractTableModel>
#include <QHash>

// The summary grid's rows: the estimate columns, three per month, the done and the
// difference columns. Titles have two levels, the upper above a line break. Rows take their
// type letter's colour; rows without a type are green and italic; a positive difference is red.
class AktSvodModel : public QAbstractTableModel
{
public:
    explicit AktSvodModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setSvod(AktSvod svod);
    const AktSvod &svod() const { return m_svod; }
    // The footers by column: each month's amount, and the estimate, done and difference amounts.
    QHash<int, QString> footerTexts() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant display(const SvodRow &row, int column) const;

    AktSvod m_svod;
    QStringList m_titles;
};
