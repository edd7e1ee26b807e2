/*
 * Fills an estimate through MonthRows. Row kinds follow the line number: section headings where n
 * % 100 is 1, material lines where n % 10 is 0, and work lines otherwise, each work line getting
 * its share of resource rows.
 */
#include "LargeEstimate.h"

#include "MonthRows.h"

#include <cstdio>

int FillLargeEstimate(MonthRows &rows, int lines, int resources)
{
    const int smeta = rows.smeta();
    // The lines that are neither headings nor materials: 1000 lines give 1000 − 100 − 10 = 890.
    const int workLines = lines - lines / 10 - lines / 100;
    int made = 0, worked = 0;
    for (int n = 1; n <= lines; ++n) {
        if (n % 100 == 1) {
            rows.rab(smeta, {n, "", "", 0, 0, "Z", n / 100 + 1});
            continue;
        }
        if (n % 10 == 0) {
            rows.rab(smeta, {n, QStringLiteral("С101-%1").arg(n % 50), "10", 2.5 + n % 7, 1250.5 + n % 13});
            continue;
        }
        const int line = rows.rab(smeta, {n, QStringLiteral("Е6-1-%1").arg(n % 300), "05", 1.25 + n % 7, 0});
        // Spreads resources evenly, and the first resources % workLines work lines take one more.
        // 2000 over 890 gives 2 each, plus 1 for the first 220.
        const int count = resources / workLines + (worked++ < resources % workLines ? 1 : 0);
        for (int r = 0; r < count; ++r, ++made)
            rows.res(line, {r == 0 ? QStringLiteral("000001") : QStringLiteral("%1").arg(100000 + (n * 7 + r) % 900),
                            r == 0 ? "0" : (r % 4 == 0 ? "37" : "10"), 0.125 * (1 + r % 5), 4500.0 + r});
    }
    std::printf("estimate: %d lines, %d resources\n", lines, made);
    return smeta;
}
