#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace verdix {

// The font and fill colours of the cells of a written .xlsx sheet, read from its
// styles part, and its numbers beyond the tenth column: what the workbook reader does not see.
class XlsxStyleProbe
{
public:
    // sheetNumber from 1, as the parts are named.
    XlsxStyleProbe(const QString &path, int sheetNumber);

    // ARGB texts as the file has them ("FFFF0000"); empty when not set.
    QString fontColour(const QString &cell) const;
    QString fillColour(const QString &cell) const;
    bool bold(const QString &cell) const;
    // The stored value of a number cell; empty for any other.
    QString number(const QString &cell) const { return m_numbers.value(cell); }

private:
    struct Font
    {
        QString colour;
        bool bold = false;
    };
    struct Xf
    {
        int font = 0;
        int fill = 0;
    };
    Xf xfOf(const QString &cell) const;

    QList<Font> m_fonts;
    QStringList m_fills;
    QList<Xf> m_xfs;
    QHash<QString, int> m_cellStyles;
    QHash<QString, QString> m_numbers;
};

} // namespace verdix
