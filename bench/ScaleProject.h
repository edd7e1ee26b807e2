/*
 * Fills an estimate store with the benchmark project and commits it once: one stroyka with one
 * obekt holding the given number of estimates.
 */
#pragma once

// The project of the acts benchmarks: estimates of lines, every tenth a material
// without resources, the others sharing the resources.
#include "ConstructionRows.h"
#include "ProcessedSmetaRows.h"
#include "common/db/Connection.h"

#include <QString>

inline const QString kName = QStringLiteral("УСТРОЙСТВО БЕТОННЫХ ФУНДАМЕНТОВ ОБЩЕГО НАЗНАЧЕНИЯ ОБЪЕМОМ ДО 5 М3");

// Returns the project's key.
inline int fillProject(db::Connection &smeta, int estimates, int lines, int resources)
{
    ProcessedSmetaRows rows(smeta);
    ConstructionRows tree(smeta);
    const int stroyka = rows.stroyka(1, "01/26", "Жилой комплекс");
    const int obekt = tree.obekt(stroyka, "Корпус 1");
    for (int e = 1; e <= estimates; ++e) {
        const int smetaKod = tree.smeta(obekt, QStringLiteral("Смета %1").arg(e));
        int worked = 0;
        for (int n = 1; n <= lines; ++n) {
            const bool material = n % 10 == 0;
            // Rate codes cycle through 300 values, so the same code repeats across lines.
            const int line = rows.line(smetaKod, {n, QStringLiteral("Е6-1-%1").arg(n % 300), kName, "м3", 1.25 + n % 7,
                                                  125000 + n, material ? "10" : "05", n % 100 == 1 ? "Z" : "E"});
            const int workLines = lines - lines / 10;
            // Resources are split evenly over the work lines, and the first resources % workLines
            // of them get one more. With 1,000 lines and 5,000 resources, the 900 work lines get 5
            // each and the first 500 get 6: 3,000 + 2,000 = 5,000.
            const int count = material ? 0 : resources / workLines + (worked++ < resources % workLines ? 1 : 0);
            for (int r = 1; r <= count; ++r)
                rows.resource(line, r, {QStringLiteral("%1").arg(100000 + (n * 7 + r) % 900), "", kName, "т",
                                        0.125, 0.125 * (1 + n % 5), 45000 + r, r == 1 ? "00" : "10"});
        }
    }
    // One commit for the whole project.
    smeta.commit();
    return stroyka;
}
