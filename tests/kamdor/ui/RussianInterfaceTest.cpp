/*
 * Checks that Qt's standard file dialog and edit-box menu show Russian texts, and that the main
 * window's tree columns and splitter keep usable sizes, including across two starts. The
 * file-dialog test collects every button and label while the dialog is modal through whenModal;
 * the empty result shows no file was chosen. The last two tests clear the saved window settings
 * first, because a previous run may have left layout state in QSettings. The splitter test also
 * clears them at the end.
 */
#include "ui/MainWindowFixture.h"
#include "ui/WhenModal.h"

#include "common/ui/WidgetInteraction.h"
#include "estimates/SmetaTreeModel.h"
#include "estimates/ui/SmetaPage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Every visible text of the dialog's buttons and labels, without their shortcut marks.
QStringList dialogTexts(const QDialog *dialog)
{
    // Strips & from copies of the texts so they match what the user sees, as &Открыть becomes
    // Открыть.
    QStringList texts;
    for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (!b->text().isEmpty())
            texts << b->text().remove(u'&');
    for (const QLabel *l : dialog->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            texts << l->text().remove(u'&');
    return texts;
}

void forgetSavedWindows()
{
    // Clears the user-scope settings kept under Kamdor and the application's name, where the
    // window layout is restored from on the next start.
    QSettings(QSettings::UserScope, QStringLiteral("Kamdor"), QCoreApplication::applicationName()).clear();
}

} // namespace

TEST(RussianInterface, TheFileDialogOfLoadingAnEstimateSpeaksRussian)
{
    WidgetInteraction ui;
    QStringList texts;
    whenModal<QFileDialog>([&texts](QFileDialog *d) { texts = dialogTexts(d); });
    EXPECT_TRUE(ui.chooseOpenFile("Загрузить Смету", "Книги Excel (*.xls *.xlsx)").isEmpty());
    for (const char *russian : {"Открыть", "Отмена", "Имя файла:", "Типы файлов:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(russian))) << russian << " in " << texts.join('|').toStdString();
    for (const char *english : {"Open", "Cancel", "Look in:", "File name:", "Files of type:"})
        EXPECT_FALSE(texts.contains(QLatin1String(english))) << english;
}

TEST(RussianInterface, TheContextMenuOfAnEditBoxSpeaksRussian)
{
    QLineEdit edit("текст");
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().remove(u'&').section(u'\t', 0, 0);
    EXPECT_TRUE(texts.contains("Копировать")) << texts.join('|').toStdString();
    for (const char *english : {"Copy", "Paste", "Cut", "Undo", "Select All"})
        EXPECT_FALSE(texts.contains(QLatin1String(english))) << english;
}

TEST(RussianInterface, TreeColumnsShowStatusAndTitlesUncutWithTheDefaultFont)
{
    forgetSavedWindows();
    MainWindowFixture f;
    f.fill([](ConstructionRows &rows, db::Connection &) { rows.smeta(rows.obekt(rows.stroyka("Стройка"), "О"), "С"); });
    f.start();
    auto *tree = f.window->findChild<QTreeView *>("dbgrTreeSmeta");
    tree->expandAll();
    QHeaderView *header = tree->header();
    const QAbstractItemView *view = tree;
    const int status = SmetaTreeModel::ColStatusName;
    // The status column must fit its widest cell, and at least the text Нет данных plus the
    // focus-frame margin on both sides, so the default font does not cut it.
    EXPECT_GE(header->sectionSize(status), view->sizeHintForColumn(status));
    EXPECT_GE(header->sectionSize(status),
              tree->fontMetrics().horizontalAdvance(QStringLiteral("Нет данных")) + 2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin));
    for (int c = 0; c < SmetaTreeModel::ColumnCount; ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
}

TEST(RussianInterface, ASecondStartRestoresTheSplitterTheUserMoved)
{
    forgetSavedWindows();
    int placed = 0;
    {
        MainWindowFixture f;
        f.start(1000, 700);
        f.window->pcMain->setCurrentWidget(f.window->tsSmeta);
        QSplitter *splitter = f.window->tsSmeta->spSmeta;
        // The splitter starts at half. Dragging the first handle about 150 pixels left must shrink
        // the left pane by more than 100.
        const int half = splitter->sizes().at(0);
        QWidget *handle = splitter->handle(1);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 10));
        QTest::mouseMove(handle, QPoint(-150, 10));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-150, 10));
        placed = splitter->sizes().at(0);
        ASSERT_LT(placed, half - 100);
        // A window resized keeps the width the user gave the left panel.
        f.window->resize(1010, 700);
        EXPECT_EQ(splitter->sizes().at(0), placed);
        // Closing the window saves the splitter, and the second fixture reads it back when it
        // starts.
        f.window->close();
    }
    MainWindowFixture again;
    again.start(1000, 700);
    EXPECT_EQ(again.window->tsSmeta->spSmeta->sizes().at(0), placed);
    // Clears again so later tests start from the default layout.
    forgetSavedWindows();
}
