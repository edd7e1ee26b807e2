#pragma once

#include "common/ui/TitledTableModel.h"

#include <QHash>

namespace verdix {

class SmetaCheck;

// A grid of the checking frame over its table, read again with reload() after the
// table changed. EditRole gives a cell's value (double for numbers and amounts, text
// otherwise), as the grid file is written.
// mtbCheckMath: rate lines bold, a difference that is not 0 in red on grey.
class CheckMathModel : public TitledTableModel
{
    Q_OBJECT

public:
    enum Column {
        NUM,
        TIP,
        KODV,
        KODE,
        NAME,
        GAUGE,
        NORMA_R,
        RASHOD,
        PRICE,
        SUMMA,
        SUMMA_CHECK,
        SUMMA_DIFFER,
        ColumnCount
    };

    explicit CheckMathModel(const SmetaCheck &check, QObject *parent = nullptr);
    void reload();
    // The footer's sums of SUMMA, SUMMA_CHECK and SUMMA_DIFFER by column.
    QHash<int, QString> footerTexts() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const SmetaCheck &m_check;
};

} // namespace verdix
