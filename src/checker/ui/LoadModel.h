#pragma once

#include "common/ui/TitledTableModel.h"

namespace verdix {

class SmetaCheck;

// A grid of the checking frame over its table, read again with reload() after the
// table changed. EditRole gives a cell's value (double for numbers and amounts, text
// otherwise), as the grid file is written.
// mtbLoad, the sheet as read.
class LoadModel : public TitledTableModel
{
    Q_OBJECT

public:
    explicit LoadModel(const SmetaCheck &check, QObject *parent = nullptr);
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const SmetaCheck &m_check;
};

} // namespace verdix
