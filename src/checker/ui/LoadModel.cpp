/*
 * Exposes the sheet rows held by SmetaCheck as an eight-column table. It keeps no copy, so each
 * data() call reads the check's current rows, and reload() makes attached views fetch them again.
 */
#include "checker/ui/LoadModel.h"

#include "checker/SmetaCheck.h"
#include "checker/ui/CheckCells.h"

namespace verdix {

LoadModel::LoadModel(const SmetaCheck &check, QObject *parent)
    : TitledTableModel({"№", "ОБОСНОВАНИЕ", "НАИМЕНОВАНИЕ", "ЕД.ИЗМ.", "НОРМА", "РАСХОД", "ЦЕНА", "СУММА"}, parent),
      m_check(check)
{
}

void LoadModel::reload()
{
    // An empty reset is enough because the rows live in the check; views only have to ask again.
    beginResetModel();
    endResetModel();
}

int LoadModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_check.mtbLoad().size());
}

QVariant LoadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const LoadRow &row = m_check.mtbLoad()[size_t(index.row())];
    // The order of these pointers must match the titles given in the constructor: column 0 is NUM,
    // column 7 SUMMA.
    const QString *fields[] = {&row.NUM,     &row.KODE,   &row.NAME,  &row.GAUGE,
                               &row.NORMA_R, &row.RASHOD, &row.PRICE, &row.SUMMA};
    return *fields[index.column()];
}

} // namespace verdix
