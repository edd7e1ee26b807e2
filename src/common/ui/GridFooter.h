#pragma once

#include "common/money/Money.h"

#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <functional>

class QStandardItemModel;
class QTableView;

// A strip under a grid with a text under some of its columns (sums, totals). It stays in
// line with the grid's columns as they are resized, moved, hidden or scrolled sideways,
// and asks for its texts again whenever the grid's rows change.
class GridFooter : public QHeaderView
{
    Q_OBJECT

public:
    // The texts by the grid's (logical) column; columns without one stay blank.
    using Texts = std::function<QHash<int, QString>()>;

    GridFooter(QTableView *grid, Texts texts);

    // Asks for the texts again.
    void refresh();
    // The column's text is drawn in this colour.
    void setTextColour(int column, const QColor &colour);
    QString text(int column) const;

    // One line of text high, whatever its columns; its width is the grid's.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followColumns();

    QTableView *m_grid;
    Texts m_texts;
    QStandardItemModel *m_cells;
    QHash<int, QColor> m_colours;
};

// The grid with its footer strip right under it, in one widget.
QWidget *withFooter(QTableView *grid, GridFooter *footer);

// An amount as grids and their footers show it: two decimals, digits grouped, in the
// regional format.
QString GridMoneyText(Money value);
