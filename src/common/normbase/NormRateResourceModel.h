/*
 * Declares a Qt table model that holds its own copy of one rate's resources and replaces them as a
 * whole. Columns are numbered by the Column enum.
 */
#pragma once

#include "common/normbase/NormRecords.h"

#include <QAbstractTableModel>
#include <vector>

// The resources of one rate as a read-only grid: KodR, KodM, KodTM, NAME, NormaR.
class NormRateResourceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        KodR,
        KodM,
        KodTM,
        NAME,
        NormaR,
        // ColumnCount ends the enum and counts the columns, so it must stay last.
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Takes the vector by value and moves it in; the model owns its rows.
    void setResources(std::vector<NormRateResource> resources);
    void clear() { setResources({}); }
    const std::vector<NormRateResource> &resources() const { return m_resources; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<NormRateResource> m_resources;
};
