#pragma once

#include "acts/AktMonthLines.h"
#include "calc/NakopMat.h"

#include "common/ui/TitledTableModel.h"

class UserInteraction;

// The month view's grids over the month's rows read set-based (no query per painted
// cell). Edits go through the month's commands and the changed rows are read again.

// The act's lines: "№", code, determinant, name, unit, estimate volume and price, the
// month's volume (editable; an untouched row offers the open volume), price (editable), amount.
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
