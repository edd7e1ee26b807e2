#pragma once

#include "checker/CheckTables.h"

#include "common/ui/TitledTableModel.h"

#include <QHash>

namespace verdix {

class SmetaCheck;
// The grids of the checking frame over its tables. Each is read again with
// reload() after its table changed. EditRole gives a cell's value (double for
// numbers and amounts, text otherwise), as the grid file is written.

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
