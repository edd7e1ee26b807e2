#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A written report read back as its sheet shows it: every table row (<tr>) with each
// cell's text, character references decoded and tags removed, and the number a numeric
// cell holds (its x:num value, empty for a text cell).
class ReportFile
{
public:
    struct Cell
    {
        QString text;
        QString number;
        bool numeric = false;
    };
    using Row = std::vector<Cell>;

    // Reads the file as Windows-1251; the quoted-printable escape of "=" is undone.
    explicit ReportFile(const QString &path);

    const std::vector<Row> &rows() const { return m_rows; }
    // The first row, from `from` on, with a cell whose trimmed text is `text`; -1 when none.
    int rowWith(const QString &text, int from = 0) const;
    // The trimmed texts of a row's cells.
    QStringList texts(int row) const;
    // The x:num values of a row's numeric cells, in order (empty ones included).
    QStringList numbers(int row) const;
    // The texts of the rows from `from` on, one line per row with cells joined by "|",
    // blank rows left out: for failure messages and order checks.
    QStringList lines(int from = 0) const;
    // The whole decoded text.
    const QString &text() const { return m_text; }

private:
    QString m_text;
    std::vector<Row> m_rows;
};
