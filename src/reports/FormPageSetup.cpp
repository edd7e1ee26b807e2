/*
 * Reads printing and layout facts from the HTML that Excel exports for a form, using regular
 * expressions on the raw text. readPrinting takes the orientation, the four page margins,
 * fit-to-page counts and the print title rows. The col tags give hidden columns, counted with
 * their span. The tr, td and th tags give hidden rows, rows whose first cell spans several
 * columns, and the first and last rows that have a bordered cell, plus the widest such row.
 * Bordered cells are found by their class, looked up in the classes collected from the style
 * block. Rows and columns count from 0.
 */
#include "reports/FormPageSetup.h"

#include <QRegularExpression>
#include <QSet>

namespace {

constexpr auto Insensitive = QRegularExpression::CaseInsensitiveOption;

bool isHidden(const QString &tag)
{
    // Matches display:none anywhere in the tag, with any spacing and letter case.
    static const QRegularExpression hidden(QStringLiteral(R"(display\s*:\s*none)"), Insensitive);
    return hidden.match(tag).hasMatch();
}

QRegularExpression attributeRe(const char *name)
{
    // The \b keeps "span" from matching inside "colspan". The value may be quoted or bare, but
    // only its leading digits are taken.
    return QRegularExpression(QStringLiteral(R"(\b%1\s*=\s*["']?(\d+))").arg(QLatin1String(name)), Insensitive);
}

int attribute(const QString &tag, const QRegularExpression &re, int otherwise)
{
    const QRegularExpressionMatch m = re.match(tag);
    return m.hasMatch() ? m.captured(1).toInt() : otherwise;
}

// The classes of the page's styles that draw a border.
QSet<QString> borderedClasses(const QString &html)
{
    // Only the text before the first </style> is searched; with no such tag, no class counts as
    // bordered.
    static const QRegularExpression rule(QStringLiteral(R"(\.([\w-]+)\s*\{([^}]*)\})"));
    static const QRegularExpression border(QStringLiteral(R"(border(?:-top|-bottom|-left|-right)?\s*:\s*([^;}]*))"),
                                           Insensitive);
    QSet<QString> out;
    const qsizetype styleEnd = html.indexOf(QLatin1String("</style>"), 0, Qt::CaseInsensitive);
    // A class counts once any of its border declarations is not "none". For example,
    // ".x1{border-top:.5pt solid}" adds "x1". Names are lowercased to match classesOf.
    for (const QRegularExpressionMatch &r : rule.globalMatch(html.left(styleEnd < 0 ? 0 : styleEnd)))
        for (const QRegularExpressionMatch &b : border.globalMatch(r.captured(2)))
            if (!b.captured(1).trimmed().startsWith(QLatin1String("none"), Qt::CaseInsensitive))
                out.insert(r.captured(1).toLower());
    return out;
}

QStringList classesOf(const QString &tag)
{
    // Exactly one of the three captures matches, for single-quoted, double-quoted or bare values,
    // so concatenating them yields the attribute value.
    static const QRegularExpression cls(QStringLiteral(R"re(\bclass\s*=\s*(?:'([^']*)'|"([^"]*)"|([\w-]+)))re"),
                                        Insensitive);
    const QRegularExpressionMatch m = cls.match(tag);
    if (!m.hasMatch())
        return {};
    return (m.captured(1) + m.captured(2) + m.captured(3)).toLower().split(u' ', Qt::SkipEmptyParts);
}

void readPrinting(const QString &html, FormPageSetup &setup)
{
    static const QRegularExpression landscape(QStringLiteral(R"(mso-page-orientation\s*:\s*landscape)"), Insensitive);
    setup.landscape = landscape.match(html).hasMatch();
    // Only the margin shorthand inside @page is read, and only values written in inches count.
    static const QRegularExpression page(QStringLiteral(R"(@page\s*\{[^}]*?\bmargin\s*:\s*([^;}]*))"), Insensitive);
    static const QRegularExpression inches(QStringLiteral(R"(^(\d*\.?\d+)in$)"));
    const QStringList sides = page.match(html).captured(1).simplified().split(u' ', Qt::SkipEmptyParts);
    for (const QString &side : sides)
        if (const QRegularExpressionMatch m = inches.match(side); m.hasMatch())
            setup.margins << qRound(m.captured(1).toDouble() * 2540);
    // Anything other than exactly four inch values leaves no margins at all.
    if (setup.margins.size() != 4)
        setup.margins.clear();
    if (html.contains(QLatin1String("<x:FitToPage/>"), Qt::CaseInsensitive)) {
        static const QRegularExpression wide(QStringLiteral(R"(<x:FitWidth>(\d+)<)"), Insensitive);
        static const QRegularExpression tall(QStringLiteral(R"(<x:FitHeight>(\d+)<)"), Insensitive);
        const QRegularExpressionMatch w = wide.match(html);
        const QRegularExpressionMatch t = tall.match(html);
        setup.pagesWide = w.hasMatch() ? w.captured(1).toInt() : 1; // Excel's defaults
        setup.pagesTall = t.hasMatch() ? t.captured(1).toInt() : 1;
    }
    static const QRegularExpression titles(
        QStringLiteral(R"(<x:Name>Print_Titles</x:Name>.*?<x:Formula>[^<]*?\$(\d+):\$(\d+)\s*<)"),
        Insensitive | QRegularExpression::DotMatchesEverythingOption);
    // The formula's rows are 1-based, so $1:$3 gives titleFirst 0 and titleLast 2.
    if (const QRegularExpressionMatch m = titles.match(html); m.hasMatch()) {
        setup.titleFirst = m.captured(1).toInt() - 1;
        setup.titleLast = m.captured(2).toInt() - 1;
    }
}

} // namespace

FormPageSetup ReadFormPageSetup(const QString &html)
{
    FormPageSetup setup;
    readPrinting(html, setup);

    static const QRegularExpression col(QStringLiteral(R"(<col\b[^>]*>)"), Insensitive);
    static const QRegularExpression span = attributeRe("span");
    static const QRegularExpression colWidth = attributeRe("width");
    static const QRegularExpression colspan = attributeRe("colspan");
    int column = 0;
    for (const QRegularExpressionMatch &c : col.globalMatch(html)) {
        const QString tag = c.captured(0);
        // A span of 0 or less is treated as 1, so each col tag advances the column count by at
        // least one.
        const int spanned = std::max(1, attribute(tag, span, 1));
        // A width of 0 also hides the column. A missing width yields -1, which does not.
        const bool hidden = isHidden(tag) || attribute(tag, colWidth, -1) == 0;
        for (int i = 0; i < spanned; ++i, ++column)
            if (hidden)
                setup.hiddenColumns << column;
    }

    const QSet<QString> bordered = borderedClasses(html);
    static const QRegularExpression tagRe(QStringLiteral(R"(<(tr|td|th)\b[^>]*>)"), Insensitive);
    // Starting at -1 makes the first tr row 0. Cells seen before any tr belong to row -1 and are
    // ignored by endRow.
    int row = -1;
    int width = 0;
    bool rowBordered = false;
    // Closes the current row. If any of its cells had a bordered class, the row extends the grid
    // range, and its spanned width may widen gridColumns. A negative gridFirst marks that no
    // bordered row has been seen yet.
    const auto endRow = [&] {
        if (row < 0 || !rowBordered)
            return;
        if (setup.gridFirst < 0)
            setup.gridFirst = row;
        setup.gridLast = row;
        setup.gridColumns = std::max(setup.gridColumns, width);
    };
    for (const QRegularExpressionMatch &t : tagRe.globalMatch(html)) {
        const QString tag = t.captured(0);
        if (t.captured(1).compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0) {
            endRow();
            ++row;
            width = 0;
            rowBordered = false;
            if (isHidden(tag))
                setup.hiddenRows << row;
            continue;
        }
        const int span = std::max(1, attribute(tag, colspan, 1));
        // A row is recorded as spanning only when its first cell spans more than one column.
        if (width == 0 && span > 1)
            setup.spanningRows.append({row, span});
        width += span;
        for (const QString &cls : classesOf(tag))
            rowBordered = rowBordered || bordered.contains(cls);
    }
    // The last row has no following tr, so it is closed here.
    endRow();
    return setup;
}
