/*
 * Tests the read-only datasets behind the estimate views. LoadSmetaSets opens five sets for one
 * estimate: loaded items, loaded resources, processed items, processed resources and totals. The
 * resource sets are filtered by the current row of their item set. SmSmetaViewSet and
 * SelectSmSmetaView feed the separate list of processed lines. The helpers read headers and shown
 * text and look for any editable cell.
 */
#include "ImportFixture.h"
#include "common/RegionalFormat.h"
#include "estimates/SmetaViewSets.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Header texts in column order, as the grids would show them.
QStringList headers(const DataSet &set)
{
    QStringList out;
    for (int c = 0; c < set.columnCount(); ++c)
        out << set.headerData(c, Qt::Horizontal).toString();
    return out;
}

// Display text of one field, found by name, so the tests do not depend on column positions.
QString shown(const DataSet &set, int row, const QString &field)
{
    return set.data(set.index(row, set.fieldIndex(field))).toString();
}

// Scans every cell, so a single editable column anywhere is caught.
bool anyEditable(const DataSet &set)
{
    for (int r = 0; r < set.rowCount(); ++r)
        for (int c = 0; c < set.columnCount(); ++c)
            if (set.flags(set.index(r, c)) & Qt::ItemIsEditable)
                return true;
    return false;
}

// Two items, the first with two resources and a name longer than the grids show.
ParsedSmeta viewSample()
{
    // The first item's name is 600 characters, longer than the grids show. The first item has two
    // resources and the second has one, so following the current item changes the count.
    ParsedSmeta s = sampleSmeta({
        sampleItem(1, "Е1-1", QString(600, u'я'), 2, 10,
                   {sampleResource(1, "21950", "труд", 1, 2, 3), sampleResource(2, "999999", "кран", 1, 1, 1)}),
        sampleItem(2, "Ц-404", "нет в базе", 1, 10, {sampleResource(1, "030101", "бетон", 1, 1, 5)}),
    });
    // A whole amount, so the check below can see the two decimals being added.
    s.itog.SUMMA = QStringLiteral("120");
    return s;
}

} // namespace

TEST(SmetaViewSets, ShowTheColumnsOfTheTabReadOnlyWithResourcesFollowingTheirItem)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    // A second estimate from the same sheet, so every set must filter by the estimate key.
    const int other = s.newSmeta("Другая");
    ASSERT_TRUE(s.load(kod, s.workbook("view.xlsx", viewSample(), SmetaLayout::Prepared), SmetaLayout::Prepared));
    ASSERT_TRUE(s.load(other, s.workbook("other.xlsx", viewSample(), SmetaLayout::Prepared), SmetaLayout::Prepared));

    LoadSmetaSets sets(s.smeta(), kod);
    sets.open();
    for (DataSet *set : {sets.ibLoadSmeta.get(), sets.ibLoadRes.get(), sets.ibSmSmeta.get(), sets.ibSmRes.get(),
                         sets.ibItogSmeta.get()}) {
        QAbstractItemModelTester tester(set, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_FALSE(anyEditable(*set)) << set->table().toStdString();
        // Writing through a set must fail as well as be flagged read-only.
        EXPECT_FALSE(set->setData(set->index(0, 1), QStringLiteral("1"))) << set->table().toStdString();
    }
    EXPECT_EQ(headers(*sets.ibLoadSmeta), (QStringList{"KOD", "KOD_SMETA", "KOD_RAZDEL", "NUM", "KODE", "KODV",
                                                       "Name_Rab", "KODI", "KOL", "PRICE", "SUMMA"}));
    EXPECT_EQ(headers(*sets.ibLoadRes), (QStringList{"KOD", "NUM", "KODR", "KODM", "Name_Res", "KODI", "NORMAR",
                                                     "RASHOD", "PRICE", "SUMMA"}));
    EXPECT_EQ(headers(*sets.ibSmSmeta), (QStringList{"KOD", "KOD_SMETA", "KOD_RAZDEL", "NUM", "TIP", "KODV", "KODE",
                                                     "Name_Rab", "KODI", "KOL", "PRICE", "SUMMA", "TIPBOOK"}));
    EXPECT_EQ(headers(*sets.ibSmRes), (QStringList{"KOD", "NUM", "KODR", "KODM", "KODV", "Name_Res", "KODI", "NORMAR",
                                                   "RASHOD", "PRICE", "SUMMA"}));
    // The two empty headers are the columns with no field; their cells stay empty too.
    EXPECT_EQ(headers(*sets.ibItogSmeta),
              (QStringList{"KOD", "", "", "TRUD", "ZP", "MASH", "MAT", "OBO", "TRANSP", "SKLAD", "SUMMA"}));

    // Only this estimate's rows; names cut to what the grids show.
    ASSERT_EQ(sets.ibLoadSmeta->recordCount(), 2);
    ASSERT_EQ(sets.ibSmSmeta->recordCount(), 2);
    // Names are cut to kShownNameLength and upper-cased, so 'я' shows as 'Я'.
    EXPECT_EQ(shown(*sets.ibLoadSmeta, 0, "Name_Rab"), QString(kShownNameLength, u'Я'));
    EXPECT_EQ(shown(*sets.ibSmSmeta, 0, "Name_Rab"), QString(kShownNameLength, u'Я'));
    EXPECT_EQ(shown(*sets.ibSmSmeta, 0, "TIP"), "E");
    EXPECT_EQ(shown(*sets.ibSmSmeta, 1, "KODE"), "Ц-404");

    // The resources are those of the current item, by NUM.
    EXPECT_EQ(sets.ibLoadRes->recordCount(), 2);
    // The loaded code "21950" is shown padded to "021950".
    EXPECT_EQ(shown(*sets.ibLoadRes, 0, "KODR"), "021950");
    EXPECT_EQ(shown(*sets.ibSmRes, 1, "Name_Res"), "КРАН");
    // Moving each item set to its second row re-reads its resources for item 2, which has one
    // resource.
    sets.ibLoadSmeta->setCurrentRow(1);
    sets.ibSmSmeta->setCurrentRow(1);
    ASSERT_EQ(sets.ibLoadRes->recordCount(), 1);
    EXPECT_EQ(shown(*sets.ibLoadRes, 0, "Name_Res"), "БЕТОН");
    ASSERT_EQ(sets.ibSmRes->recordCount(), 1);
    EXPECT_EQ(shown(*sets.ibSmRes, 0, "KODV"), "37");

    // One totals row per prepared load; the columns without a field stay empty.
    ASSERT_EQ(sets.ibItogSmeta->recordCount(), 1);
    // An amount shows its two decimals.
    EXPECT_EQ(shown(*sets.ibItogSmeta, 0, "SUMMA"),
              QStringLiteral("120") + RegionalFormat::current().decimalSeparator() + QStringLiteral("00"));
    EXPECT_EQ(sets.ibItogSmeta->data(sets.ibItogSmeta->index(0, 1)).toString(), "");

    // Reading again shows what changed in between, on the first item.
    s.smeta().execute("DELETE FROM SM_RES");
    s.smeta().execute("DELETE FROM SM_SMETA");
    sets.open();
    EXPECT_EQ(sets.ibSmSmeta->recordCount(), 0);
    EXPECT_EQ(sets.ibSmRes->recordCount(), 0);
    // A new open returns the item sets to their first row, so the loaded resources are those of
    // item 1 again.
    EXPECT_EQ(sets.ibLoadSmeta->currentRow(), 0);
    EXPECT_EQ(sets.ibLoadRes->recordCount(), 2);
}

TEST(SmetaViewSets, ProcessedListHasFullNamesAndIsEmptyBeforeProcessing)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    // This set is not tied to an estimate until SelectSmSmetaView picks one.
    auto set = SmSmetaViewSet(s.smeta());
    QAbstractItemModelTester tester(set.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    SelectSmSmetaView(*set, kod);
    EXPECT_EQ(set->recordCount(), 0);

    ASSERT_TRUE(s.load(kod, s.workbook("view.xlsx", viewSample(), SmetaLayout::Plain), SmetaLayout::Plain));
    SelectSmSmetaView(*set, kod);
    // A load alone writes no processed lines, so the list stays empty until processing.
    EXPECT_EQ(set->recordCount(), 0);

    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    SelectSmSmetaView(*set, kod);
    EXPECT_EQ(headers(*set), (QStringList{"KOD", "KOD_SMETA", "KOD_RAZDEL", "NUM", "KODE", "NAME", "KODI", "KOL",
                                          "PRICE", "SUMMA"}));
    ASSERT_EQ(set->recordCount(), 2);
    // Unlike the tab's grids, this list shows the whole upper-cased name.
    EXPECT_EQ(shown(*set, 0, "NAME"), QString(600, u'Я'));
    EXPECT_EQ(shown(*set, 1, "NUM"), "2");
    EXPECT_FALSE(anyEditable(*set));
}
