#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QFontMetrics;
class QHeaderView;
class QModelIndex;

// The one rule for the columns of every grid and tree of both programs. No column is
// narrower than its title. A column of short values (amounts, quantities, codes, units)
// is as wide as its widest value, measured with the font it is drawn in, and so never
// cut. Columns of long texts (names) take the room that is left: their whole width
// while the view has room for it, shared out when it has not (a grid with rows of two
// text lines wraps them); room beyond that goes to them too. A column the user widened
// or narrowed keeps its width, a short-valued one never below its widest value.
class ColumnFit : public QObject
{
    Q_OBJECT

public:
    // The rule of the view, put on it the first time; asked again after the view got
    // another header or model, it follows them.
    static ColumnFit *of(QAbstractItemView *view);

    // The width a column has at least, as the forms give it (its values and title may
    // need more).
    void setPreferredWidth(int column, int pixels);
    // A strip under the view whose texts stand under its columns (a footer of sums):
    // its texts are held whole as well.
    void addFooter(QHeaderView *footer);
    // Shares out the columns' widths again (after the footer's texts changed, say).
    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ColumnFit(QAbstractItemView *view);
    void follow();
    void measureAll();
    void measureRows(const QModelIndex &parent, int first, int last, int depth);
    int depthOf(QModelIndex index) const;
    int room() const;

    QAbstractItemView *m_view;
    QPointer<QHeaderView> m_header;
    QPointer<QAbstractItemModel> m_model;
    std::vector<QMetaObject::Connection> m_links;
    QList<QPointer<QHeaderView>> m_footers;
    // The widest value of each column, with the margins of its cell.
    std::vector<int> m_widest;
    QHash<int, int> m_preferred;
    QSet<int> m_userSized;
    // The rows are measured again at the next layout.
    bool m_dirty = true;
    // Inside a reset or a layout change of the model, which is not to be read then.
    int m_changing = 0;
    bool m_applying = false;
};

// Puts the rule on a view (see ColumnFit).
void fitColumns(QAbstractItemView *view);
