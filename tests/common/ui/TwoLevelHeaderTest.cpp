/*
 * Tests TwoLevelHeader installed on a table. Each title is split at its line break into an upper
 * and a lower level. Adjacent columns with the same upper title and the same GroupRole share one
 * upper span, which span(c) returns as the first and last column. Hidden columns leave the span,
 * and the header is tall enough for both lines.
 */
#include "common/ui/TwoLevelHeader.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

TEST(TwoLevelHeader, UpperTitlesSpanTheirGroupsOnly)
{
    QStandardItemModel model(1, 8);
    const QStringList titles{"№",
                             "Смета\nКол",
                             "Смета\nЦена",
                             "ЯНВАРЬ\nКол",
                             "ЯНВАРЬ\nСумма",
                             "ЯНВАРЬ\nКол",
                             "ЯНВАРЬ\nСумма",
                             "Наименование видов работ, конструктивных элементов и материалов"};
    for (int c = 0; c < titles.size(); ++c) {
        model.setHeaderData(c, Qt::Horizontal, titles[c]);
        // Two Januaries of different years.
        if (c >= 3 && c <= 6)
            model.setHeaderData(c, Qt::Horizontal, c < 5 ? 1 : 2, TwoLevelHeader::GroupRole);
    }
    QTableView grid;
    grid.setModel(&model);
    TwoLevelHeader *header = TwoLevelHeader::install(&grid);
    grid.show();

    // The titles of columns 0 and 7 have no line break, so each spans only itself.
    const std::vector<std::pair<int, int>> spans{{0, 0}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {5, 6}, {5, 6}, {7, 7}};
    for (int c = 0; c < int(spans.size()); ++c)
        EXPECT_EQ(header->span(c), spans[size_t(c)]) << c;
    // A hidden column inside a group leaves the group whole.
    grid.setColumnHidden(2, true);
    // Column 2 was the last of its group, so the span now ends at column 1.
    EXPECT_EQ(header->span(1), std::make_pair(1, 1));
    grid.setColumnHidden(4, true);
    EXPECT_EQ(header->span(3), std::make_pair(3, 3));
    // Hiding column 4 does not join the second January to the first, because the group roles
    // differ.
    EXPECT_EQ(header->span(5), std::make_pair(5, 6));

    // Both levels fit; a long title wraps rather than widening its column to the whole text.
    const QFontMetrics metrics = header->fontMetrics();
    EXPECT_GE(header->height(), 2 * metrics.lineSpacing());
    // Less than half the text's width means the long title wraps onto two or more lines.
    EXPECT_LT(header->sectionSize(7), metrics.horizontalAdvance(titles[7]) / 2);
    EXPECT_GE(header->sectionSize(3), metrics.horizontalAdvance(QStringLiteral("Кол")));
}
