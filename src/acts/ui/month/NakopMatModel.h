#pragma once

#include "calc/NakopMat.h"
#include "common/ui/TitledTableModel.h"

class UserInteraction;

// The act's material list: counting mark, "РЕСУРС", "ОБОСНОВАНИЕ", "ОПР.", "НАИМЕНОВАНИЕ",
// "ЕД.ИЗМ.", "КОЛ-ВО", "ЦЕНА" (editable; bold and underlined while its price mark is 1), "СУММА".
class NakopMatModel : public TitledTableModel
{
    Q_OBJECT

public:
    enum Column {
        colStatusCount,
        colKodR,
        colKodM,
        colKodV,
        colName,
        colKodI,
        colKol,
        colPrice,
        colSumma,
        columnCountValue
    };

    NakopMatModel(db::Connection &work, int kodAkt, UserInteraction &ui, QObject *parent = nullptr);

    void reload();
    const NakopMatRow &material(int row) const { return m_rows.at(size_t(row)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    db::Connection &m_work;
    int m_kodAkt;
    UserInteraction &m_ui;
    std::vector<NakopMatRow> m_rows;
};
