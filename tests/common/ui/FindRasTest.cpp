/*
 * Tests the rate search dialog TfmFindRas against a small norm base that is written to a temporary
 * folder and connected before each test. The helpers find the dialog's widgets by object name: one
 * types a code into edKodE and clicks butFind, and the others read the memo or a cell of the
 * resources grid. A QAbstractItemModelTester in Fatal mode watches the grid's model for the whole
 * test, so any inconsistent model signal aborts the test. The tests cover a found rate handed back
 * through OK, a code that must match exactly, the reset when the dialog is shown again, and the
 * error when no base is connected.
 */
#include "NormBaseFixture.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "common/normbase/NormRateResourceModel.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/ui/TfmFindRas.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FindRas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NormBaseWriter::write(m_folder.path(), smallNormBase());
        // ConnectDB returns an empty string on success and an error text otherwise.
        ASSERT_EQ(m_base.ConnectDB(m_folder.path()), QString());
        m_dialog.show();
        m_grid = m_dialog.findChild<QTableView *>(QStringLiteral("dbgRes"));
        ASSERT_TRUE(m_grid);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_grid->model(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void search(const QString &code)
    {
        auto *edit = m_dialog.findChild<QLineEdit *>(QStringLiteral("edKodE"));
        edit->setText(code);
        QTest::mouseClick(button("butFind"), Qt::LeftButton);
    }
    QPushButton *button(const char *name) { return m_dialog.findChild<QPushButton *>(QString::fromLatin1(name)); }
    QString memo() { return m_dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmNameP"))->toPlainText(); }
    QString cell(int row, int column) { return m_grid->model()->index(row, column).data().toString(); }

    TempFolder m_folder;
    TfmDMBaseNorm m_base;
    ScriptedInteraction m_ui;
    // Declared after the base and the interaction it is built from, so both are destroyed after
    // it.
    TfmFindRas m_dialog{m_base, m_ui};
    QTableView *m_grid = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace

TEST_F(FindRas, FoundRateShowsItsTextAndResourcesAndIsHandedBack)
{
    EXPECT_EQ(m_dialog.windowTitle(), u"Поиск расценки");
    // OK stays disabled until a search has found a rate.
    EXPECT_FALSE(button("butOk")->isEnabled());
    search(QStringLiteral("E1-1-1"));

    EXPECT_EQ(memo(), smallNormBase().rates.front().NameP);
    const QAbstractItemModel *grid = m_grid->model();
    // The rate E1-1-1 has four resource rows, shown in five columns.
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->headerData(3, Qt::Horizontal).toString(), u"NAME");
    EXPECT_EQ(cell(0, NormRateResourceModel::KodR), u"000001");
    EXPECT_EQ(cell(0, NormRateResourceModel::KodM), u"101-0001");
    EXPECT_EQ(cell(0, NormRateResourceModel::KodTM), u"1");
    EXPECT_EQ(cell(0, NormRateResourceModel::NAME), u"Затраты труда рабочих-строителей");
    EXPECT_EQ(cell(3, NormRateResourceModel::KodR), u"999999");
    // The test expects a dash as the name of this last resource.
    EXPECT_EQ(cell(3, NormRateResourceModel::NAME), u"-");

    QTest::mouseClick(button("butOk"), Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(m_dialog.chosenRate());
    EXPECT_EQ(m_dialog.chosenRate()->KodE, u"E1-1-1");
    // The handed-back resources are the same four rows as the grid, in the same order.
    ASSERT_EQ(m_dialog.chosenResources().size(), 4u);
    EXPECT_EQ(m_dialog.chosenResources()[1].KodR, u"021950");
}

TEST_F(FindRas, CodeNotFoundAsTypedShowsNothing)
{
    search(QStringLiteral("E1-1-2"));
    // E1-1-2 exists and shows one resource, so the searches below start from a non-empty grid.
    ASSERT_EQ(m_grid->model()->rowCount(), 1);
    // A Cyrillic letter, lower case and a trailing space each miss, so the code is compared
    // exactly, with no trimming or case folding.
    for (const QString &code : {QStringLiteral("Е1-1-1") /* Cyrillic Е */, QStringLiteral("e1-1-1"),
                                QStringLiteral("E1-1-1 ")}) {
        search(code);
        EXPECT_EQ(memo(), QString()) << code.toStdString();
        EXPECT_EQ(m_grid->model()->rowCount(), 0);
        EXPECT_FALSE(button("butOk")->isEnabled());
        EXPECT_FALSE(m_dialog.chosenRate());
    }
    // A code that is not found clears the dialog without any message.
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(FindRas, ShowingTheDialogAgainStartsEmpty)
{
    search(QStringLiteral("E6-1-5"));
    EXPECT_EQ(memo(), QString(longRateName()).remove(u'\r')); // line breaks as the editor keeps them
    QTest::mouseClick(button("butCancel"), Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    // Showing the dialog again must clear the text, the grid and the chosen rate left by the
    // earlier search.
    m_dialog.show();
    EXPECT_EQ(memo(), QString());
    EXPECT_EQ(m_grid->model()->rowCount(), 0);
    EXPECT_FALSE(m_dialog.chosenRate());
}

TEST_F(FindRas, SearchWithoutABaseSaysItIsNotConnected)
{
    // With the base disconnected, a search reports an error and still leaves OK disabled.
    m_base.DisConnectDB();
    search(QStringLiteral("E1-1-1"));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(QStringLiteral("Нормативная база не подключена")));
    EXPECT_EQ(m_ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_FALSE(button("butOk")->isEnabled());
}
