/*
 * Draws a grid's sums as a second horizontal header whose own item model holds one header entry
 * per grid column, with its text and colour. The signals and Move/Resize events of the grid's
 * header drive followColumns, which copies each column's hidden state, width and visual order, the
 * header's left offset and the scroll position. Changes to the grid's rows drive refresh, which
 * asks the Texts function again, lets the grid's ColumnFit share out the widths and then follows
 * the columns.
 */
#include "common/ui/GridFooter.h"

#include "common/RegionalFormat.h"
#include "common/ui/ColumnFit.h"

#include <QEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

// The grid's model is read once, here, so the grid needs its model before the footer is made.
GridFooter::GridFooter(QTableView *grid, Texts texts)
    : QHeaderView(Qt::Horizontal), m_grid(grid), m_texts(std::move(texts)), m_cells(new QStandardItemModel(this))
{
    setObjectName(grid->objectName() + QStringLiteral("Footer"));
    setModel(m_cells);
    setSectionsClickable(false);
    setHighlightSections(false);
    // Fixed mode means the footer's widths come only from followColumns, never from dragging.
    setSectionResizeMode(QHeaderView::Fixed);
    // As wide as the grid gives it, however wide its columns.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    QHeaderView *columns = grid->horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this, &GridFooter::followColumns);
    // A section being hidden is resized before it counts as hidden: look again once it does.
    connect(columns, &QHeaderView::sectionResized, this, &GridFooter::followColumns, Qt::QueuedConnection);
    connect(columns, &QHeaderView::sectionMoved, this, &GridFooter::followColumns);
    connect(columns, &QHeaderView::sectionCountChanged, this, &GridFooter::followColumns);
    connect(columns, &QHeaderView::geometriesChanged, this, &GridFooter::followColumns);
    // The grid's header moves when its row header appears or widens.
    columns->installEventFilter(this);
    // The grid moves its header on the same signal, before this runs.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this, columns] { setOffset(columns->offset()); });

    QAbstractItemModel *rows = grid->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &GridFooter::refresh);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &GridFooter::refresh);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &GridFooter::refresh);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &GridFooter::refresh);
    connect(rows, &QAbstractItemModel::dataChanged, this, &GridFooter::refresh);
    refresh();
    // The sums are held whole by the grid's columns like its values.
    ColumnFit::of(grid)->addFooter(this);
}

void GridFooter::refresh()
{
    // Columns without a text get an empty string from value(), and columns without a colour get a
    // null variant, so they are drawn in the default colour.
    m_cells->setColumnCount(m_grid->horizontalHeader()->count());
    const QHash<int, QString> texts = m_texts();
    for (int column = 0; column < m_cells->columnCount(); ++column) {
        m_cells->setHeaderData(column, Qt::Horizontal, texts.value(column));
        const auto colour = m_colours.constFind(column);
        m_cells->setHeaderData(column, Qt::Horizontal, colour == m_colours.cend() ? QVariant() : QVariant(*colour),
                               Qt::ForegroundRole);
    }
    // Only a ColumnFit that is a direct child of the grid is found; without one, relayout is
    // skipped.
    if (auto *fit = m_grid->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly))
        fit->relayout();
    followColumns();
}

void GridFooter::setTextColour(int column, const QColor &colour)
{
    m_colours.insert(column, colour);
    refresh();
}

QString GridFooter::text(int column) const
{
    return m_cells->headerData(column, Qt::Horizontal).toString();
}

void GridFooter::followColumns()
{
    const QHeaderView *columns = m_grid->horizontalHeader();
    if (m_cells->columnCount() != columns->count())
        m_cells->setColumnCount(columns->count());
    for (int logical = 0; logical < columns->count(); ++logical) {
        setSectionHidden(logical, columns->isSectionHidden(logical));
        resizeSection(logical, columns->sectionSize(logical));
    }
    // Logical indexes are the same in both headers, so each grid position gets the same logical
    // section. Example: if the grid shows logical 2 first and the footer has it at 2, it is moved
    // from 2 to 0. Positions before visual are already settled.
    for (int visual = 0; visual < columns->count(); ++visual) {
        const int at = visualIndex(columns->logicalIndex(visual));
        if (at != visual)
            moveSection(at, visual);
    }
    // The grid's cells, like its header, start after its frame and its row header.
    setViewportMargins(columns->geometry().x(), 0, 0, 0);
    setOffset(columns->offset());
}

// The width 0 leaves the width to the Ignored policy; the height is that of a header section
// holding "0" in the footer's bold font.
QSize GridFooter::sizeHint() const
{
    QStyleOptionHeader line;
    initStyleOption(&line);
    line.text = QStringLiteral("0");
    return {0, style()->sizeFromContents(QStyle::CT_HeaderSection, &line, QSize(), this).height()};
}

bool GridFooter::eventFilter(QObject *watched, QEvent *event)
{
    // Moves and resizes of the grid's header emit none of the signals connected above.
    if (watched == m_grid->horizontalHeader() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followColumns();
    return QHeaderView::eventFilter(watched, event);
}

QWidget *withFooter(QTableView *grid, GridFooter *footer)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives all extra height to the grid; with no margins or spacing the footer
    // sits flush under it.
    layout->addWidget(grid, 1);
    layout->addWidget(footer);
    return box;
}

QString GridMoneyText(Money value)
{
    return RegionalFormat::current().amountToText(value.toDecimal());
}
