#pragma once

#include "acts/AktMonthLines.h"
#include "common/ui/TitledTableModel.h"

class UserInteraction;

// The resources of one line: counting mark, code, determinant, name, unit, norm,
// consumption, price (editable), amount.
class NakopResModel : public TitledTableModel
{
    Q_OBJECT

public:
    enum Column {
        colStatusCount,
        colKodR,
        colKodV,
        colName,
        colKodI,
        colNormaR,
        colRashod,
        colPrice,
        colSumma,
        columnCountValue
    };

    NakopResModel(db::Connection &work, UserInteraction &ui, QObject *parent = nullptr);

    void setResources(std::vector<NakopResRow> resources);
    const NakopResRow &resource(int row) const { return m_rows.at(size_t(row)); }
    // Whether a price was edited since setResources.
    bool edited() const { return m_edited; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    db::Connection &m_work;
    UserInteraction &m_ui;
    std::vector<NakopResRow> m_rows;
    bool m_edited = false;
};
