#pragma once

#include <QHeaderView>
#include <utility>

class QTableView;

// A grid's titles on two levels. A title "upper\nlower" shows its lower part over its own
// column and its upper part once, over it and the neighbouring columns whose titles have
// the same upper part. A title without a line break fills both levels. Long titles wrap.
class TwoLevelHeader : public QHeaderView
{
    Q_OBJECT

public:
    // A model may name the group of a column by this role (any value), so that two
    // neighbouring groups with the same upper title still stand apart.
    static constexpr int GroupRole = Qt::UserRole + 1;

    explicit TwoLevelHeader(QWidget *parent = nullptr);

    // Puts the header on the grid, its columns sized by the rule of ColumnFit.
    static TwoLevelHeader *install(QTableView *grid);

    // The first and last visual index of the columns under the section's upper title
    // (the section's own when its title has one level).
    std::pair<int, int> span(int logical) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override;
    QSize sectionSizeFromContents(int logical) const override;

private:
    QString title(int logical) const;
    bool sameGroup(int logical, int other) const;
    void drawCell(QPainter *painter, const QRect &rect, int logical, const QString &text) const;
    int textHeight(const QString &text, int width) const;
};
