#pragma once

#include <QList>
#include <QString>
#include <utility>

// What a written form's page says about its printing, read from the markup Excel
// writes (page orientation, fit to pages, print titles, hidden columns and rows,
// bordered cells). LibreOffice Calc reads none of it from a web page: the PDF of a
// form applies it. Rows and columns count from 0, every <tr> and <col> being one.
struct FormPageSetup
{
    bool landscape = false;
    // Page margins in hundredths of a millimetre (top, right, bottom, left); empty
    // when the page gives none. With the template's widths within them the form
    // prints at full size, where Calc's row heights fit their wrapped text.
    QList<int> margins;
    int pagesWide = 0; // fit to so many pages across; 0: printed at full size
    int pagesTall = 0; // and down; 0: as many as it takes
    int titleFirst = -1, titleLast = -1; // rows printed at the top of every page
    // The rectangle from the first to the last row with a bordered cell, as wide as
    // the widest of those rows: Calc gets a grid of thin lines there.
    int gridFirst = -1, gridLast = -1, gridColumns = 0;
    QList<int> hiddenColumns;
    QList<int> hiddenRows;
    // Rows whose first cell spans columns (headings, the amount in words), with the
    // columns it spans: Calc gives a merged cell no height for its wrapped text.
    QList<std::pair<int, int>> spanningRows;
};

FormPageSetup ReadFormPageSetup(const QString &html);
