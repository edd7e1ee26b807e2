/*
 * A modal dialog shows one reference-book dataset in a grid, with add, edit and delete buttons
 * above it and OK/Cancel below. OpenSp sets the dataset, builds a fresh grid sized to its columns
 * and runs the dialog. An add or edit goes through the record editor and is posted and committed
 * at once; a delete is committed after confirmation. dsView drives the grid's current row and
 * dsEdit takes the changes; OpenSp points both at the same dataset.
 */
#include "sprav/ui/Sprav.h"

#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "common/dataset/DataSet.h"
#include "common/ui/DataGrid.h"
#include "sprav/SpravCommands.h"
#include "sprav/ui/SpravEdit.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// A grid column of the original held its field's characters, 5 pixels each, and a margin.
constexpr int kCharPixels = 5;
constexpr int kColumnMargin = 4;
// The window width is the columns plus this margin, kept between kMinWidth and kMaxWidth.
constexpr int kWindowMargin = 50;
constexpr int kMinWidth = 300;
constexpr int kMaxWidth = 800;

QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(text);
    bar->addWidget(button);
    return button;
}

} // namespace

TfmSprav::TfmSprav(UserInteraction &ui, QWidget *parent)
    : QDialog(parent), cbarSP(new QWidget), tbarSp(new QToolBar), pl3(new QWidget),
      butOk(new QPushButton(QStringLiteral("OK"), pl3)), butCancel(new QPushButton(QStringLiteral("Отмена"), pl3)),
      m_ui(ui)
{
    setObjectName(QStringLiteral("fmSprav"));
    cbarSP->setObjectName(QStringLiteral("cbarSP"));
    tbarSp->setObjectName(QStringLiteral("tbarSp"));
    butSpAppend = toolButton(tbarSp, "butSpAppend", QStringLiteral("Добавить"));
    butSpEdit = toolButton(tbarSp, "butSpEdit", QStringLiteral("Редактировать"));
    butSpDelete = toolButton(tbarSp, "butSpDelete", QStringLiteral("Удалить"));
    // Searching is not offered; the button stays for its place on the bar.
    butSpFind = toolButton(tbarSp, "butSpFind", QStringLiteral("Найти"));
    butSpFind->setEnabled(false);
    connect(butSpAppend, &QToolButton::clicked, this, &TfmSprav::butSpAppendClick);
    connect(butSpEdit, &QToolButton::clicked, this, &TfmSprav::butSpEditClick);
    connect(butSpDelete, &QToolButton::clicked, this, &TfmSprav::butSpDeleteClick);
    auto *bar = new QVBoxLayout(cbarSP);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(tbarSp);

    pl3->setObjectName(QStringLiteral("pl3"));
    butOk->setObjectName(QStringLiteral("butOk"));
    butOk->setDefault(true);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOk->adjustSize();
    butCancel->adjustSize();
    // The panel leaves 8 pixels above and below the buttons. FormResize places the buttons by
    // hand.
    pl3->setMinimumHeight(butOk->height() + 16);
    pl3->installEventFilter(this);
    connect(butOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cbarSP);
    // The stretch holds index 1 until the first ShowSprav replaces it with the grid.
    layout->addStretch(1);
    layout->addWidget(pl3);
    resize(kMinWidth, 400);
}

int TfmSprav::OpenSp(const QString &Caption, DataSet *ds, const QStringList &fields)
{
    cbarSP->show();
    setWindowTitle(Caption);
    dsView = dsEdit = ds;
    ShowSprav(1, ds);
    PrepareSp(fields);
    return exec();
}

void TfmSprav::ShowSprav(int i, DataSet *ds)
{
    if (i != 1)
        return;
    // A new grid for each book: the grid follows the one dataset it was made for.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // A grid from an earlier book is deleted, which also removes it from the layout. Without one,
    // item 1 is still the stretch.
    if (dbGrid)
        delete dbGrid;
    else
        delete layout->takeAt(1); // the stretch that kept the grid's place
    dbGrid = newDataGrid(QStringLiteral("dbGrid"), ds);
    dbGrid->verticalHeader()->show();
    // Double-clicking a row opens the editor just as the edit button does.
    connect(dbGrid, &QTableView::doubleClicked, this, &TfmSprav::butSpEditClick);
    layout->insertWidget(1, dbGrid, 1);

    QHeaderView *header = dbGrid->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < ds->columnCount(); ++c) {
        // Example: a field of display width 20 asks for 20 * 5 + 4 = 104 pixels. columns sums the
        // sizes the header reports, not the sizes asked for.
        setColumnWidth(header, c, ds->displayWidth(ds->fieldNames()[c]) * kCharPixels + kColumnMargin);
        columns += header->sectionSize(c);
    }
    columns += dbGrid->verticalHeader()->sizeHint().width();
    // Example: columns of 104 and 60 with a 20-pixel row header give 50 + 184 = 234, which is
    // raised to 300. A sum above 750 is capped at 800.
    resize(std::clamp(kWindowMargin + columns, kMinWidth, kMaxWidth), height());
    showCurrentRow();
}

void TfmSprav::PrepareSp(const QStringList &fields)
{
    stField = fields;
}

void TfmSprav::butSpAppendClick()
{
    // The editor opens only when guarded lets the append through.
    if (guarded(m_ui, [this] { dsEdit->append(); })) {
        showCurrentRow();
        editCurrent();
    }
}

void TfmSprav::butSpEditClick()
{
    if (dsEdit->currentRow() >= 0)
        editCurrent();
}

void TfmSprav::butSpDeleteClick()
{
    // The grid is synced again whether the delete happened, was declined or failed.
    guarded(m_ui, [this] { askAndDelete(*dsEdit, m_ui); });
    showCurrentRow();
}

void TfmSprav::editCurrent()
{
    TfmSpravEdit editor(m_ui, this);
    editor.SpPrepareEdit(dsEdit, stField);
    // A row the server refuses (a duplicate, a locked row) is told and given up.
    int result = QDialog::Rejected;
    // On Cancel, or an error inside the editor, the pending row is cancelled, so an append the
    // user gives up leaves no row. After OK, postOrGiveUp commits the row or cancels it itself.
    if (guarded(m_ui, [&] { result = editor.SpShowModalEdit(windowTitle(), dsEdit); }) && result == QDialog::Accepted)
        guarded(m_ui, [this] { postOrGiveUp(*dsEdit); });
    else
        dsEdit->cancel();
    showCurrentRow();
}

void TfmSprav::showCurrentRow()
{
    // Skipped before the first grid exists, or while the dataset has no current row.
    if (dbGrid && dsView->currentRow() >= 0)
        dbGrid->setCurrentIndex(dsView->index(dsView->currentRow(), 0));
}

bool TfmSprav::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pl3 && event->type() == QEvent::Resize)
        FormResize();
    return QDialog::eventFilter(watched, event);
}

void TfmSprav::FormResize()
{
    // Half the panel's width, a half rounded to even.
    const int half = int(std::nearbyint(pl3->width() / 2.0));
    // At the panel's minimum height this comes to 8.
    const int top = (pl3->height() - butOk->height()) / 2;
    butOk->move(half - 90, top);
    butCancel->move(half + 10, top);
}
