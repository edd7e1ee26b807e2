#include "common/ui/ColumnFit.h"
#include "common/ui/GridFooter.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

enum Column { Num, Name, Summa };

const QString kName = QStringLiteral("Устройство монолитных железобетонных перекрытий толщиной до 200 мм");

// A grid of a number, a name and an amount, in sight at the given width.
struct Grid
{
    QStandardItemModel model{2, 3};
    QTableView view;

    explicit Grid(int width)
    {
        model.setHorizontalHeaderLabels({"№", "Наименование", "Сумма"});
        for (int row = 0; row < 2; ++row) {
            model.setItem(row, Num, new QStandardItem(QString::number(row + 1)));
            model.setItem(row, Name, new QStandardItem(kName));
            model.setItem(row, Summa, new QStandardItem("12,50"));
        }
        view.setModel(&model);
        fitColumns(&view);
        view.resize(width, 300);
        view.show();
        QApplication::processEvents();
    }

    // The width the style needs to draw the text whole.
    int needs(const QString &text) const
    {
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        return view.fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
    }
    int used() const
    {
        return view.columnWidth(Num) + view.columnWidth(Name) + view.columnWidth(Summa);
    }
};

} // namespace

TEST(ColumnFit, NamesTakeTheRoomLeftAndNumbersStayWhole)
{
    struct Case
    {
        int width;
        bool nameWhole;
    };
    for (const Case c : {Case{1400, true}, Case{300, false}}) {
        SCOPED_TRACE(c.width);
        Grid g(c.width);
        EXPECT_GE(g.view.columnWidth(Summa), g.needs("12,50"));
        EXPECT_GE(g.view.columnWidth(Num), g.view.horizontalHeader()->sectionSizeHint(Num));
        EXPECT_EQ(g.view.columnWidth(Name) >= g.needs(kName), c.nameWhole);
        if (c.nameWhole) // the room beyond goes to the name, not past the last column
            EXPECT_GE(g.used(), g.view.viewport()->width() - g.view.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        else // a name keeps twenty characters
            EXPECT_GE(g.view.columnWidth(Name), 20 * g.view.fontMetrics().averageCharWidth());
    }
}

TEST(ColumnFit, AWiderValueOrSumWidensItsColumnAndTheUsersWidthIsKept)
{
    Grid g(600);
    const QString billions = QStringLiteral("3 224 630 270,85");
    g.model.item(1, Summa)->setText(billions);
    EXPECT_GE(g.view.columnWidth(Summa), g.needs(billions));

    const QString total = QStringLiteral("99 999 999 999 999,99");
    auto *footer = new GridFooter(&g.view, [&] { return QHash<int, QString>{{Summa, total}}; });
    EXPECT_GE(g.view.columnWidth(Summa), footer->sectionSizeHint(Summa));

    // The user narrows the amount (it keeps its widest value) and widens the name.
    g.view.horizontalHeader()->resizeSection(Summa, 10);
    g.view.horizontalHeader()->resizeSection(Name, 500);
    g.view.resize(700, 300);
    QApplication::processEvents();
    EXPECT_EQ(g.view.columnWidth(Name), 500);
    EXPECT_GE(g.view.columnWidth(Summa), g.needs(billions));
    delete footer;
}
