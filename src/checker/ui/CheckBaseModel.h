#pragma once

#include "common/ui/TitledTableModel.h"

namespace verdix {

class SmetaCheck;

// A grid of the checking frame over its table, read again with reload() after the
// table changed. EditRole gives a cell's value (double for numbers and amounts, text
// otherwise), as the grid file is written.
// mtbCheckBase: estimate side and base side, coloured by KOD_OK and KOD_NORM.
class CheckBaseModel : public TitledTableModel
{
    Q_OBJECT

public:
    enum Column {
        NUM,
        TIP,
        KODE,
        NAME,
        GAUGE,
        NORMA_R,
        RASHOD,
        BASE_KODE,
        BASE_NAME,
        BASE_GAUGE,
        BASE_NORMA_R,
        BASE_RASHOD,
        KOD_OK,
        KOD_NORM,
        ColumnCount
    };

    explicit CheckBaseModel(const SmetaCheck &check, QObject *parent = nullptr);
    void reload();
    // Columns the grid does not show.
    static bool hidden(int column) { return column == TIP || column == KOD_OK || column == KOD_NORM; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const SmetaCheck &m_check;
};

} // namespace verdix
