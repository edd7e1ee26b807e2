// Times reading a Paradox table of the size of a normative base's rates table, whole
// and in the damaged forms a half-copied base comes in (a changed header, a file cut
// inside its records, a changed encryption word), at two sizes: refusing must take
// no longer than reading, and grow with the file's size alone.
#include "BenchScale.h"
#include "NormBaseFixture.h"
#include "TempFolder.h"
#include "common/AppError.h"
#include "common/normbase/ParadoxTable.h"
#include "common/normbase/ParadoxWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

using Field = ParadoxWriter::Field;

void writeRates(const QString &path, int rows)
{
    ParadoxWriter writer(path, {Field::autoIncrement("Kod"), Field::alpha("KodE", 13), Field::alpha("KodV", 2),
                                Field::money("PrZatr"), Field::alpha("NameP", 60)});
    for (int i = 0; i < rows; ++i)
        writer.append({i + 1, QStringLiteral("E%1-%2").arg(i / 100).arg(i % 100), QStringLiteral("05"), i * 1.5,
                       QStringLiteral("Расценка номер %1").arg(i)});
    writer.finish();
}

void patch(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite) && file.seek(offset))
        file.write(bytes);
}

// Milliseconds to read or refuse the table, and what came of it.
void timeRead(const char *what, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QString outcome;
    try {
        outcome = QStringLiteral("%1 records").arg(ParadoxTable(path).recordCount());
    } catch (const AppError &) {
        outcome = QStringLiteral("refused");
    }
    std::printf("  %-28s %8lld ms  %s\n", what, static_cast<long long>(timer.elapsed()), qPrintable(outcome));
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    QCoreApplication app(argc, argv);
    TempFolder folder;
    for (const int rows : {scale(50000, 2000), scale(200000, 8000)}) {
        const QString good = folder.file(QStringLiteral("good.DB"));
        writeRates(good, rows);
        const qint64 size = QFileInfo(good).size();
        std::printf("rates table of %d records, %.1f MB\n", rows, double(size) / 1e6);
        timeRead("whole", good);

        struct Damage
        {
            const char *what;
            qint64 offset; // -1: cut the file inside its last record
            QByteArray bytes;
        };
        for (const Damage &d : {Damage{"record count changed", 6, QByteArray::fromHex("ffffff7f")},
                                Damage{"block size and count changed", 5, QByteArray::fromHex("20ffffff")},
                                Damage{"encryption word changed", 0x25, QByteArray::fromHex("12345678")},
                                Damage{"cut inside a record", -1, {}}}) {
            const QString path = folder.file(QStringLiteral("damaged.DB"));
            QFile::remove(path);
            QFile::copy(good, path);
            if (d.offset < 0)
                QFile(path).resize(paradoxFileLayout(path).recordsEnd - 1);
            else
                patch(path, d.offset, d.bytes);
            timeRead(d.what, path);
        }
    }
    return 0;
}
