#pragma once

namespace db {
class Connection;
}

// The normative need of the M29 material report (table M29_1): a row per estimate line
// with its volumes by calendar month, under it a row per local material (class 3).
// The table holds one estimate at a time: a fill replaces every row in it.

struct M29FillResult
{
    int yearCode = 0; // SP_YEAR code of the year the month columns show; 0 without months
    int rows = 0;
};

// The year the month columns show: that of the project's latest month (highest year code,
// then month code); 0 without months.
int M29YearCode(db::Connection &work);

// The months are those of the year of the project's latest month (highest year code, then
// month code), each taken from the first act line found for it. A command: the table is
// replaced whole or, on a failure, left as it was.
M29FillResult FillM29(db::Connection &work, int kodAktSmeta);
