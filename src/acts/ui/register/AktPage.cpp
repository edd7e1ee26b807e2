/*
 * Page of the acts register: a toolbar, a grid of the register rows and a tab area beside it. The
 * grid shows a DataSet through AktStroykaColumns, which titles columns, bolds KOD and makes NAME
 * read-only by looking up each column's field name in the source DataSet. bind swaps that DataSet
 * and shows only the fields listed in kColumns, in that order. Row changes, inserts and deletes
 * made in the grid are passed to the DataSet under guarded, so failures are shown through the ui.
 */
#include "acts/ui/register/AktPage.h"

#include "acts/ui/register/AktActions.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "common/dataset/IBFun.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/DataGrid.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One visible register column: its field in the DataSet, its header title and its width in bind.
struct GridColumn
{
    const char *field;
    const char *title;
    int width;
};

// The order here is the visual order bind gives the columns. A field the DataSet lacks is skipped.
const GridColumn kColumns[] = {
    {"KOD", "КОД", 45}, {"KOD_STROYKA", "КОД DRX", 70}, {"NUM", "НОМЕР", 70}, {"NAME", "НАИМЕНОВАНИЕ СТРОЙКИ", 300}};

// The register's columns as the grid titles them; the name is read-only, the key bold.
class AktStroykaColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Titles are matched by field name, so they follow the field wherever its column is.
        // Sections without a match keep the source's header.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            for (const GridColumn &c : kColumns)
                if (fieldOf(section) == QLatin1String(c.field))
                    return QString::fromUtf8(c.title);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        if (fieldOf(index.column()) == u"NAME")
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::FontRole && fieldOf(index.column()) == u"KOD") {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QString fieldOf(int column) const
    {
        // The cast relies on bind setting only a DataSet as the source. With no source, or a
        // column past the field list, the name is empty and matches none of the checks.
        const auto *dataSet = static_cast<const DataSet *>(sourceModel());
        return dataSet ? dataSet->fieldNames().value(column) : QString();
    }
};

} // namespace

AktPage::AktPage(const AktActions &a, UserInteraction &ui, QWidget *parent)
    : QWidget(parent), tbAkt(new QToolBar), spAkt(new QSplitter(Qt::Horizontal)), plTsAktStroyka(new QWidget),
      dbgAktStroyka(new QTableView), pcAktInfo(new QTabWidget), m_ui(ui)
{
    setObjectName(QStringLiteral("tsAkt"));
    tbAkt->setObjectName(QStringLiteral("tbAkt"));
    tbAkt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbAkt->addAction(a.actOpenAktWork);
    tbAkt->addAction(a.actDogovorAktStroyka);
    tbAkt->addAction(a.actIDataAktStroyka);

    plTsAktStroyka->setObjectName(QStringLiteral("plTsAktStroyka"));
    dbgAktStroyka->setObjectName(QStringLiteral("dbgAktStroyka"));
    dbgAktStroyka->setWordWrap(true);
    // Rows are two text lines tall plus 6 pixels, so wrapped names show two lines.
    dbgAktStroyka->verticalHeader()->setDefaultSectionSize(2 * dbgAktStroyka->fontMetrics().lineSpacing() + 6);
    // A double click opens the project's acts; a cell is edited by typing, F2 or a second click.
    dbgAktStroyka->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                   QAbstractItemView::SelectedClicked);
    dbgAktStroyka->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The proxy is parented to the grid and set as its model only once; bind just swaps its
    // source.
    m_columns = new AktStroykaColumns(dbgAktStroyka);
    dbgAktStroyka->setModel(m_columns);
    fitColumns(dbgAktStroyka);
    connect(dbgAktStroyka, &QAbstractItemView::doubleClicked, a.actOpenAktWork, &QAction::trigger);

    actAktStroykaInsert = new QAction(QStringLiteral("Добавить строку"), dbgAktStroyka);
    actAktStroykaInsert->setObjectName(QStringLiteral("actAktStroykaInsert"));
    actAktStroykaInsert->setShortcut(Qt::Key_Insert);
    actAktStroykaDelete = new QAction(QStringLiteral("Удалить строку"), dbgAktStroyka);
    actAktStroykaDelete->setObjectName(QStringLiteral("actAktStroykaDelete"));
    actAktStroykaDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *action : {actAktStroykaInsert, actAktStroykaDelete}) {
        // WidgetShortcut makes Insert and Ctrl+Delete act only while the grid has focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        dbgAktStroyka->addAction(action);
    }
    // Right-clicking the grid lists these two actions.
    dbgAktStroyka->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(actAktStroykaInsert, &QAction::triggered, this, &AktPage::insertRow);
    // The selection model exists only after setModel, so this connection has to come after it.
    // Changes are ignored while no DataSet is bound.
    connect(dbgAktStroyka->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (m_dataSet)
                    currentRowChanged(current.row(), previous.row());
            });
    connect(actAktStroykaDelete, &QAction::triggered, this, &AktPage::deleteRow);

    auto *left = new QVBoxLayout(plTsAktStroyka);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(dbgAktStroyka);

    pcAktInfo->setObjectName(QStringLiteral("pcAktInfo"));
    auto *tsDogovor = new QWidget;
    tsDogovor->setObjectName(QStringLiteral("tsDogovor"));
    pcAktInfo->addTab(tsDogovor, QStringLiteral("Договор"));

    spAkt->setObjectName(QStringLiteral("spAkt"));
    spAkt->setChildrenCollapsible(false);
    spAkt->addWidget(plTsAktStroyka);
    spAkt->addWidget(pcAktInfo);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbAkt);
    layout->addWidget(spAkt, 1);
}

void AktPage::bind(DataSet *ibAktStroyka)
{
    // Drops every connection from the old DataSet to this page before it is replaced.
    if (m_dataSet)
        m_dataSet->disconnect(this);
    m_dataSet = ibAktStroyka;
    // Passing null empties the grid and leaves it unbound.
    m_columns->setSourceModel(ibAktStroyka);
    if (!ibAktStroyka)
        return;

    QHeaderView *header = dbgAktStroyka->horizontalHeader();
    // Every column is hidden first, so fields not listed in kColumns stay out of view.
    for (int c = 0; c < m_dataSet->columnCount(); ++c)
        header->setSectionHidden(c, true);
    int visual = 0;
    for (const GridColumn &c : kColumns) {
        const int logical = m_dataSet->fieldIndex(QLatin1String(c.field));
        if (logical < 0)
            continue;
        header->setSectionHidden(logical, false);
        // Each found field moves to the next visual position. For example, if KOD_STROYKA is
        // missing, NUM becomes the second visible column.
        header->moveSection(header->visualIndex(logical), visual++);
        setColumnWidth(header, logical, c.width);
    }
}

void AktPage::currentRowChanged(int row, int previous)
{
    guarded(m_ui, [&] {
        // A row begun and left without a value typed into it is dropped, as grids do.
        if (m_dataSet->isInserting() && previous == m_dataSet->currentRow() && row != previous)
            m_dataSet->cancel();
        m_dataSet->setCurrentRow(row);
    });
}

void AktPage::insertRow()
{
    // Only one pending insert is allowed, and nothing happens while no DataSet is bound.
    if (!m_dataSet || m_dataSet->isInserting())
        return;
    guarded(m_ui, [&] {
        const int row = m_dataSet->append();
        const int column = m_dataSet->fieldIndex(QStringLiteral("NUM"));
        // The cursor goes to the new row's NUM cell, or to column 0 when there is no NUM field and
        // fieldIndex gives -1.
        dbgAktStroyka->setCurrentIndex(dbgAktStroyka->model()->index(row, std::max(column, 0)));
    });
}

void AktPage::deleteRow()
{
    if (!m_dataSet || m_dataSet->currentRow() < 0)
        return;
    // A row still being inserted is just cancelled, without asking and without committing
    // anything.
    if (m_dataSet->isInserting()) {
        m_dataSet->cancel();
        return;
    }
    if (!m_ui.confirm(QStringLiteral("Удалить запись?")))
        return;
    // The delete is committed straight away, and a failure is shown through the ui.
    guarded(m_ui, [&] { DeleteAndCommit(*m_dataSet); });
}
