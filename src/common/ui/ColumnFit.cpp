/*
 * Sizes the columns of a table or tree view to their content and shares any spare viewport width
 * among wide "name" columns. One ColumnFit is a child of each view and is found again by of().
 * follow() wires it to the view's header and model signals, measureAll and measureRows keep the
 * widest pixel width of each column in m_widest, and relayout turns those widths, the header
 * titles, footers, preferred and user-chosen widths into section sizes. m_dirty forces a full
 * remeasure at the next relayout, m_changing suspends layout between a model's about-to and done
 * signals, and m_applying keeps its own resizes from counting as user choices.
 */
#include "common/ui/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <numeric>

namespace {

// A column whose widest value is wider than this many average characters holds names.
constexpr int kNameChars = 32;
// Names are given at least this many characters (or their whole width when less).
constexpr int kNameLeastChars = 20;

// Any other view gives null; follow then connects nothing and relayout does nothing.
QHeaderView *columnsOf(QAbstractItemView *view)
{
    if (auto *table = qobject_cast<QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(view))
        return tree->header();
    return nullptr;
}

// Measures texts in the fonts a view draws them with, keeping the last font's metrics.
class TextWidths
{
public:
    explicit TextWidths(const QAbstractItemView *view) : m_base(view->font()), m_font(m_base), m_metrics(m_base) {}

    int width(const QString &text, const QVariant &font)
    {
        // A FontRole font is resolved against the view's font, so unset attributes come from the
        // view.
        const QFont wanted = font.isValid() ? qvariant_cast<QFont>(font).resolve(m_base) : m_base;
        // Metrics are rebuilt only when the font changes between calls.
        if (!(wanted == m_font)) {
            m_font = wanted;
            m_metrics = QFontMetrics(wanted);
        }
        // For multi-line text, the widest line counts.
        if (!text.contains(u'\n'))
            return m_metrics.horizontalAdvance(text);
        int widest = 0;
        for (const QString &line : text.split(u'\n'))
            widest = std::max(widest, m_metrics.horizontalAdvance(line));
        return widest;
    }

private:
    QFont m_base;
    QFont m_font;
    QFontMetrics m_metrics;
};

} // namespace

// As a child of the view, it is deleted with the view; the filter on the viewport catches resizes.
ColumnFit::ColumnFit(QAbstractItemView *view) : QObject(view), m_view(view)
{
    setObjectName(QStringLiteral("columnFit"));
    view->viewport()->installEventFilter(this);
}

ColumnFit *ColumnFit::of(QAbstractItemView *view)
{
    // Only direct children are searched, so each view keeps one ColumnFit. follow runs on every
    // call to pick up a new model or header.
    auto *fit = view->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!fit)
        fit = new ColumnFit(view);
    fit->follow();
    return fit;
}

void ColumnFit::follow()
{
    QHeaderView *header = columnsOf(m_view);
    // Nothing changed, so the links and the user's widths are kept.
    if (header == m_header && m_view->model() == m_model)
        return;
    for (const QMetaObject::Connection &link : m_links)
        disconnect(link);
    m_links.clear();
    m_header = header;
    m_model = m_view->model();
    m_dirty = true;
    // Widths chosen were for the columns of the header or model before.
    m_userSized.clear();
    if (!m_header || !m_model)
        return;
    // The room left over goes to the names, not to whichever column comes last.
    m_header->setStretchLastSection(false);
    m_links.push_back(connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int before, int now) {
        // Hiding and showing a section resizes it too; only a width chosen counts.
        if (!m_applying && before > 0 && now > 0 && !m_header->isSectionHidden(column))
            m_userSized.insert(column);
    }));
    m_links.push_back(connect(m_header, &QHeaderView::sectionCountChanged, this, [this] {
        m_dirty = true;
        relayout();
    }));
    // pause and resume count nesting; resume clamps at 0, so an unmatched done signal cannot make
    // the count negative.
    const auto pause = [this] {
        m_dirty = true;
        ++m_changing;
    };
    const auto resume = [this] {
        m_changing = std::max(0, m_changing - 1);
        relayout();
    };
    const auto remeasure = [this] {
        m_dirty = true;
        relayout();
    };
    QAbstractItemModel *model = m_model;
    m_links.push_back(connect(model, &QAbstractItemModel::modelAboutToBeReset, this, pause));
    m_links.push_back(connect(model, &QAbstractItemModel::modelReset, this, resume));
    m_links.push_back(connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, pause));
    m_links.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, resume));
    // Removed rows can make a column narrower, which the kept maxima cannot undo, so everything is
    // remeasured.
    m_links.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, remeasure));
    m_links.push_back(connect(model, &QAbstractItemModel::columnsInserted, this, remeasure));
    m_links.push_back(connect(model, &QAbstractItemModel::columnsRemoved, this, remeasure));
    // Only titles change, so no rows need measuring.
    m_links.push_back(connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::relayout));
    m_links.push_back(connect(model, &QAbstractItemModel::rowsInserted, this,
                              [this](const QModelIndex &parent, int first, int last) {
                                  // Inserted rows are measured incrementally; the kept maxima only
                                  // ever grow.
                                  measureRows(parent, first, last, depthOf(parent));
                                  relayout();
                              }));
    m_links.push_back(connect(model, &QAbstractItemModel::dataChanged, this,
                              [this](const QModelIndex &from, const QModelIndex &to) {
                                  // Only the changed rows are measured; a value that became
                                  // narrower keeps the old maximum until a full remeasure.
                                  if (from.isValid() && to.isValid())
                                      measureRows(from.parent(), from.row(), to.row(), depthOf(from.parent()));
                                  relayout();
                              }));
}

void ColumnFit::setPreferredWidth(int column, int pixels)
{
    m_preferred.insert(column, pixels);
    relayout();
}

void ColumnFit::addFooter(QHeaderView *footer)
{
    m_footers.append(footer);
    relayout();
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        relayout();
    return QObject::eventFilter(watched, event);
}

// A top-level row's parent is invalid, so its depth is 0.
int ColumnFit::depthOf(QModelIndex index) const
{
    int depth = 0;
    for (; index.isValid(); index = index.parent())
        ++depth;
    return depth;
}

void ColumnFit::measureAll()
{
    // Cleared first so that measureRows does not return early.
    m_dirty = false;
    m_widest.assign(size_t(std::max(0, m_model->columnCount())), 0);
    const int rows = m_model->rowCount();
    if (rows > 0)
        measureRows({}, 0, rows - 1, 0);
}

void ColumnFit::measureRows(const QModelIndex &parent, int first, int last, int depth)
{
    if (m_dirty || !m_model)
        return; // the next layout measures every row
    const int columns = m_model->columnCount(parent);
    if (m_widest.size() < size_t(columns))
        m_widest.resize(size_t(columns), 0);
    auto *tree = qobject_cast<QTreeView *>(m_view);
    auto *table = qobject_cast<QTableView *>(m_view);
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(m_view->itemDelegate());
    const QLocale locale = m_view->locale();
    TextWidths texts(m_view);
    // The style keeps this much clear on each side of a cell's text; a grid line takes a pixel.
    const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) +
                        (table && table->showGrid() ? 1 : 0) + 1;
    // Tree indentation applies to column 0. With an indentation of 20, depth 1 and decorated
    // roots, 40 pixels are added.
    const int indent = tree ? tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0)) : 0;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A cell spanning several columns (a heading row) is not one column's value.
            if (table && !parent.isValid() && table->columnSpan(row, column) > 1)
                continue;
            const QModelIndex index = m_model->index(row, column, parent);
            const QVariant value = index.data(Qt::DisplayRole);
            if (!value.isValid())
                continue;
            // Non-string values are measured as the styled delegate would display them, for
            // example numbers in the view's locale.
            const QString text = value.typeId() == QMetaType::QString || !delegate ? value.toString()
                                                                                  : delegate->displayText(value, locale);
            if (text.isEmpty())
                continue;
            int width = texts.width(text, index.data(Qt::FontRole)) + margins;
            if (tree && column == 0)
                width += indent;
            m_widest[size_t(column)] = std::max(m_widest[size_t(column)], width);
        }
        // A tree's children are measured whether or not they are expanded, recursing through
        // column 0.
        if (tree) {
            const QModelIndex node = m_model->index(row, 0, parent);
            const int children = m_model->rowCount(node);
            if (children > 0)
                measureRows(node, 0, children - 1, depth + 1);
        }
    }
}

int ColumnFit::room() const
{
    int width = m_view->viewport()->width();
    // Room for the scroll bar is kept whether it shows or not, so that its coming and
    // going does not share the columns out again and again.
    const QScrollBar *bar = m_view->verticalScrollBar();
    // The scroll bar's width is taken off only while it is hidden and not switched off, since a
    // shown bar already narrows the viewport.
    if (!bar->isVisible() && m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width -= m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return width;
}

void ColumnFit::relayout()
{
    // Skipped while a model change is pending, while applying its own sizes (which prevents
    // re-entry), or without a header and model.
    if (m_changing > 0 || m_applying || !m_header || !m_model)
        return;
    if (m_dirty)
        measureAll();
    const int count = m_header->count();
    // With an average width of 7 pixels, a column becomes a name above 224 pixels, and names get
    // at least 140.
    const int average = QFontMetrics(m_view->font()).averageCharWidth();
    const int nameLimit = kNameChars * average;
    struct Name
    {
        int column, least, whole;
    };
    std::vector<int> widths(size_t(count), -1);
    std::vector<Name> names;
    int fixed = 0;
    for (int column = 0; column < count; ++column) {
        if (m_header->isSectionHidden(column))
            continue;
        const int widest = size_t(column) < m_widest.size() ? m_widest[size_t(column)] : 0;
        int footer = 0;
        for (const QPointer<QHeaderView> &strip : std::as_const(m_footers))
            if (strip && column < strip->count())
                footer = std::max(footer, strip->sectionSizeHint(column));
        const int title = m_header->sectionSizeHint(column);
        const bool name = widest > nameLimit;
        int &width = widths[size_t(column)];
        // A name column the user sized keeps exactly that width; any other column the user sized
        // still grows to fit its widest value and footer.
        if (m_userSized.contains(column))
            width = name ? m_header->sectionSize(column) : std::max({m_header->sectionSize(column), widest, footer});
        else if (!name)
            width = std::max({title, footer, widest, m_preferred.value(column)});
        // A width of at least 0 is fixed; name columns without one are shared out below.
        if (width >= 0) {
            fixed += width;
            continue;
        }
        const int least = std::max({title, footer, m_preferred.value(column), kNameLeastChars * average});
        names.push_back({column, least, std::max(least, widest)});
    }
    if (!names.empty()) {
        const int left = room() - fixed;
        const int wholes = std::accumulate(names.begin(), names.end(), 0, [](int s, const Name &n) { return s + n.whole; });
        const int leasts = std::accumulate(names.begin(), names.end(), 0, [](int s, const Name &n) { return s + n.least; });
        for (const Name &n : names) {
            int &width = widths[size_t(n.column)];
            // When all whole widths fit, the spare room goes in proportion to them: with 600 left
            // and wholes of 300 and 200, the columns get 360 and 240. Otherwise each column is
            // interpolated between its least and whole width, or gets its least when even the
            // leasts do not fit. qint64 keeps the products from overflowing.
            if (left >= wholes)
                width = n.whole + int(qint64(left - wholes) * n.whole / wholes);
            else if (left > leasts && wholes > leasts)
                width = n.least + int(qint64(left - leasts) * (n.whole - n.least) / (wholes - leasts));
            else
                width = n.least;
        }
    }
    // Set so that the sectionResized handler ignores these resizes and a nested relayout returns
    // at once.
    m_applying = true;
    for (int column = 0; column < count; ++column) {
        const int width = widths[size_t(column)];
        // Hidden columns keep -1 and are left alone; a section is resized only when its size
        // changes.
        if (width >= 0 && m_header->sectionSize(column) != width)
            m_header->resizeSection(column, width);
    }
    m_applying = false;
}

void fitColumns(QAbstractItemView *view)
{
    // Creates or finds the view's ColumnFit and lays the columns out once now.
    ColumnFit::of(view)->relayout();
}
