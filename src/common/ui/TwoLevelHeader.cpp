/*
 * Paints and sizes the horizontal header of a grid whose titles may have the form "upper\nlower".
 * span walks outward from a section over the visible neighbours that have the same upper text and
 * the same GroupRole value. paintSection uses that run to draw one upper cell across it, each
 * column drawing only its clipped share. sectionSizeFromContents uses the run to split the upper
 * title's width among its columns. A title without a line break is drawn as a single cell of full
 * height.
 */
#include "common/ui/TwoLevelHeader.h"

#include "common/ui/ColumnFit.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

namespace {

constexpr int kPadding = 6;
// A one-level title wider than this many average characters wraps.
constexpr int kWrapChars = 24;

QString upperOf(const QString &title)
{
    // The upper part is the text before the first line break.
    return title.section(u'\n', 0, 0);
}

QString lowerOf(const QString &title)
{
    // The lower part is everything after the first line break, including any later breaks.
    return title.section(u'\n', 1);
}

} // namespace

TwoLevelHeader::TwoLevelHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

TwoLevelHeader *TwoLevelHeader::install(QTableView *grid)
{
    auto *header = new TwoLevelHeader(grid);
    grid->setHorizontalHeader(header);
    fitColumns(grid);
    return header;
}

QString TwoLevelHeader::title(int logical) const
{
    return model() ? model()->headerData(logical, orientation()).toString() : QString();
}

bool TwoLevelHeader::sameGroup(int logical, int other) const
{
    const QString text = title(other);
    // A one-level title never joins a group, even when its text equals the upper part.
    if (!text.contains(u'\n') || upperOf(text) != upperOf(title(logical)))
        return false;
    // Two empty variants compare equal, so a model that sets no GroupRole groups columns by their
    // upper text alone.
    return model()->headerData(logical, orientation(), GroupRole) ==
           model()->headerData(other, orientation(), GroupRole);
}

std::pair<int, int> TwoLevelHeader::span(int logical) const
{
    const int visual = visualIndex(logical);
    const QString text = title(logical);
    if (!text.contains(u'\n'))
        return {visual, visual};
    const auto sameUpper = [&](int v) { return sameGroup(logical, logicalIndex(v)); };
    int first = visual, last = visual;
    // Hidden columns are skipped rather than treated as boundaries, so a group continues across a
    // hidden column.
    for (int v = visual - 1; v >= 0; --v) {
        if (isSectionHidden(logicalIndex(v)))
            continue;
        if (!sameUpper(v))
            break;
        first = v;
    }
    for (int v = visual + 1; v < count(); ++v) {
        if (isSectionHidden(logicalIndex(v)))
            continue;
        if (!sameUpper(v))
            break;
        last = v;
    }
    return {first, last};
}

void TwoLevelHeader::drawCell(QPainter *painter, const QRect &rect, int logical, const QString &text) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logical;
    option.text = text;
    // The style passes the alignment on as text flags, so a wrap flag goes with it.
    option.textAlignment = Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap);
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void TwoLevelHeader::paintSection(QPainter *painter, const QRect &rect, int logical) const
{
    const QString text = title(logical);
    if (!text.contains(u'\n')) {
        drawCell(painter, rect, logical, text);
        return;
    }
    const auto [first, last] = span(logical);
    const int left = sectionViewportPosition(logicalIndex(first));
    // The edges are in viewport coordinates, the same as rect, so the upper cell lines up with the
    // columns that are scrolled into view.
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    const int half = rect.height() / 2;
    // Each column draws its share of the upper cell, so the cell reads as one across them.
    painter->save();
    // The clip keeps this section from painting over its neighbours; restore lifts it again before
    // the lower half is drawn.
    painter->setClipRect(rect, Qt::IntersectClip);
    drawCell(painter, QRect(left, rect.top(), right - left, half), logical, upperOf(text));
    painter->restore();
    drawCell(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), logical,
             lowerOf(text));
}

int TwoLevelHeader::textHeight(const QString &text, int width) const
{
    // The height 10000 only bounds the wrapping. The width excludes the padding and is at least 1.
    return fontMetrics()
        .boundingRect(QRect(0, 0, std::max(width - kPadding, 1), 10000), Qt::TextWordWrap, text)
        .height();
}

QSize TwoLevelHeader::sectionSizeFromContents(int logical) const
{
    const QString text = title(logical);
    const QFontMetrics metrics = fontMetrics();
    const int wrap = kWrapChars * metrics.averageCharWidth();
    if (!text.contains(u'\n')) {
        // Example: text 300 px wide with an average character of 7 px gives wrap = 168, so width =
        // 168 + 6 = 174 and the text wraps.
        const int width = std::min(metrics.horizontalAdvance(text), wrap) + kPadding;
        // Twice the height of one level at least, so that both levels of the others fit.
        return {width, std::max(textHeight(text, width), 2 * metrics.lineSpacing()) + kPadding};
    }
    // The columns of a group share the width its upper title needs.
    const auto [first, last] = span(logical);
    const int columns = last - first + 1;
    const int upperWidth = std::min(metrics.horizontalAdvance(upperOf(text)), wrap) + kPadding;
    // Example: upper title 200 px, wrap 168, so upperWidth = 174. Over 3 columns that rounds up to
    // 58; a lower text of 40 px needs 46, so the width is 58.
    const int width = std::max(metrics.horizontalAdvance(lowerOf(text)) + kPadding,
                               (upperWidth + columns - 1) / columns);
    // Both levels get the taller height, so the middle line falls at the half that paintSection
    // divides at.
    const int level = std::max(textHeight(upperOf(text), width * columns), textHeight(lowerOf(text), width));
    return {width, 2 * level + kPadding};
}
