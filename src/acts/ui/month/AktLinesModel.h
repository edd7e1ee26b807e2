#pragma once

#include "acts/AktMonthLines.h"
#include "common/ui/TitledTableModel.h"

class UserInteraction;

// The act's lines in the month view, read set-based (no query per painted cell); an edit
// goes through the month's commands and the changed rows are read again. Columns: "№",
// code, determinant, name, unit, estimate volume and price, the month's volume (editable;
// an untouched row offers the open volume), price (editable), amount.
class AktLinesModel : public TitledTableModel
{
    Q_OBJECT

public:
    enum Column {
        colNum,
        colKodE,
        colKodV,
        colName,
        colKodI,
        colKolSmeta,
        colPriceSmeta,
        colKol,
        colPrice,
        colSumma,
        columnCountValue
    };

    AktLinesModel(db::Connection &work, int kodAkt, UserInteraction &ui, QObject *parent = nullptr);

    void reload();
    // Reads one line again after a change.
    void refreshRow(int row);
    const AktLine &line(int row) const { return m_lines.at(size_t(row)); }
    int lineCount() const { return int(m_lines.size()); }
    static bool isHeading(const AktLine &line);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    db::Connection &m_work;
    int m_kodAkt;
    UserInteraction &m_ui;
    std::vector<AktLine> m_lines;
};
