#include "FileBytes.h"
#include "ContainerFiles.h"
#include "TempFolder.h"
#include "common/AppError.h"
#include "common/normbase/ParadoxTable.h"
#include "common/normbase/ParadoxWriter.h"
#include "common/workbook/Workbook.h"
#include "common/workbook/ZipPackage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <random>

// Damaged copies of good files, made by a seeded mutation loop, must each give a
// result or the reader's own error, within a second. An input that ever broke a
// reader is kept in tests/fixtures/fuzz and read again by FuzzFindingsStayMended:
// a table (.DB, with its .MB when it has one), a blob file alone (.MB, read beside
// the fuzz loop's own table) or a workbook.

namespace {

constexpr int casesPerReader = 300;
constexpr std::mt19937::result_type seed = 20261213;
constexpr qint64 allowedMs = 1000;

// One of the ways files come damaged: bytes changed at random, a number field
// set to an extreme, the end cut off, a piece lost or doubled.
QByteArray mutated(QByteArray data, std::mt19937 &random)
{
    const auto below = [&](qsizetype n) { return n <= 0 ? 0 : qsizetype(random() % quint64(n)); };
    switch (random() % 5) {
    case 0:
        for (int i = 0, n = 1 + int(random() % 8); i < n && !data.isEmpty(); ++i)
            data[below(data.size())] = char(random());
        break;
    case 1: {
        static const char *extremes[] = {"\x00\x00\x00\x00", "\xff\xff\xff\xff", "\xff\xff\xff\x7f", "\x00\x00\x00\x80"};
        const qsizetype width = qsizetype(1) << (random() % 3);
        const qsizetype at = below(data.size() - width + 1);
        if (data.size() >= width)
            data.replace(at, width, QByteArray(extremes[random() % 4], width));
        break;
    }
    case 2:
        data.truncate(below(data.size()));
        break;
    case 3:
        data.remove(below(data.size()), 1 + below(64));
        break;
    default: {
        const qsizetype at = below(data.size());
        data.insert(below(data.size()), data.mid(at, 1 + below(64)));
        break;
    }
    }
    return data;
}

class ReaderFuzz : public ::testing::Test
{
protected:
    // Reads path with read; any other failure than an AppError, or a slow read,
    // keeps the input in the build folder to be added to tests/fixtures/fuzz.
    void expectHandled(const QString &path, const std::function<void()> &read, int index)
    {
        QElapsedTimer timer;
        timer.start();
        QString failure;
        try {
            read();
        } catch (const AppError &) {
        } catch (const std::exception &e) {
            failure = QStringLiteral("not the reader's error: ") + QString::fromLocal8Bit(e.what());
        }
        const qint64 elapsed = timer.elapsed();
        if (failure.isEmpty() && elapsed > allowedMs)
            failure = QStringLiteral("took %1 ms").arg(elapsed);
        if (failure.isEmpty())
            return;
        const QString kept = QStringLiteral(KAMDOR_BINARY_DIR "/fuzz-failed-%1-%2")
                                 .arg(index)
                                 .arg(QFileInfo(path).fileName());
        QFile::remove(kept);
        QFile::copy(path, kept);
        ADD_FAILURE() << "case " << index << ": " << failure.toStdString() << " (kept as " << kept.toStdString() << ")";
    }

    TempFolder m_folder;
    std::mt19937 m_random{seed};
};

void readParadox(const QString &path)
{
    const ParadoxTable table(path);
    for (int r = 0; r < table.recordCount(); ++r)
        for (int f = 0; f < 4; ++f)
            table.text(r, f);
}

void readWorkbook(const QString &path)
{
    const auto book = workbook::Workbook::open(path);
    for (const QString &name : book->sheetNames()) {
        book->ActivateSheet(name);
        book->readActiveSheet();
    }
}

// A table with a memo field whose longer texts go to the .MB file, in both of its block kinds.
void writeMemoTable(const QString &path)
{
    using Field = ParadoxWriter::Field;
    ParadoxWriter writer(path, {Field::alpha("Code", 8), Field::memo("Name", 20), Field::number("Norm"),
                                Field::integer("N")});
    for (int i = 0; i < 60; ++i)
        writer.append({QStringLiteral("K%1").arg(i), QStringLiteral("Наименование ресурса %1 ").repeated(i % 7 == 0 ? 200 : 3).arg(i),
                       i * 0.5, i});
    writer.finish();
}

const QStringList zipPartNames = {
    QStringLiteral("mimetype"),          QStringLiteral("[Content_Types].xml"),     QStringLiteral("_rels/.rels"),
    QStringLiteral("xl/workbook.xml"),   QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("xl/styles.xml"),
    QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml"),
    QStringLiteral("xl/worksheets/sheet2.xml"), QStringLiteral("content.xml"), QStringLiteral("styles.xml"),
    QStringLiteral("META-INF/manifest.xml"),
};

} // namespace

TEST_F(ReaderFuzz, DamagedParadoxTablesAndBlobFiles)
{
    const QString table = m_folder.file(QStringLiteral("fuzz.DB"));
    const QString blobs = m_folder.file(QStringLiteral("fuzz.MB"));
    writeMemoTable(table);
    const QByteArray goodTable = fileBytes(table), goodBlobs = fileBytes(blobs);
    ASSERT_NO_THROW(readParadox(table));
    for (int i = 0; i < casesPerReader; ++i) {
        const bool damageBlobs = i % 2 == 1;
        writeBytes(table, damageBlobs ? goodTable : mutated(goodTable, m_random));
        writeBytes(blobs, damageBlobs ? mutated(goodBlobs, m_random) : goodBlobs);
        expectHandled(damageBlobs ? blobs : table, [&] { readParadox(table); }, i);
    }
}

TEST_F(ReaderFuzz, DamagedWorkbooks)
{
    for (const char *name : {"lo-plain.xlsx", "lo-prepared.ods", "lo-plain.xls"}) {
        SCOPED_TRACE(name);
        const QString good = sourceFile(QStringLiteral("tests/fixtures/workbooks/") + QLatin1String(name));
        const QByteArray bytes = fileBytes(good);
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_NO_THROW(readWorkbook(good));
        const QString path = m_folder.file(QLatin1String(name));

        // A zip container's parts are damaged inside it too, or the checksums would catch nearly all.
        std::vector<fixtures::ContainerEntry> parts;
        if (!QLatin1String(name).endsWith(QLatin1String(".xls"))) {
            const workbook::ZipPackage package(good);
            for (const QString &part : zipPartNames)
                if (package.contains(part))
                    parts.push_back({part, package.read(part)});
        }
        for (int i = 0; i < casesPerReader; ++i) {
            if (!parts.empty() && i % 2 == 1) {
                std::vector<fixtures::ContainerEntry> damaged = parts;
                QByteArray &part = damaged[m_random() % damaged.size()].data;
                part = mutated(part, m_random);
                fixtures::writeZipFile(path, damaged);
            } else {
                writeBytes(path, mutated(bytes, m_random));
            }
            expectHandled(path, [&] { readWorkbook(path); }, i);
        }
    }
}

TEST_F(ReaderFuzz, FuzzFindingsStayMended)
{
    const QDir findings(sourceFile(QStringLiteral("tests/fixtures/fuzz")));
    const QStringList files = findings.entryList({QStringLiteral("*.DB"), QStringLiteral("*.MB"), QStringLiteral("*.xlsx"),
                                                  QStringLiteral("*.ods"), QStringLiteral("*.xls")},
                                                 QDir::Files);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString path = findings.filePath(file);
        if (file.endsWith(QLatin1String(".MB"))) {
            if (findings.exists(QFileInfo(file).completeBaseName() + QStringLiteral(".DB")))
                continue; // the blob file of a damaged table
            // A damaged blob file is read beside the good table it came from.
            const QString table = m_folder.file(QFileInfo(file).completeBaseName() + QStringLiteral(".DB"));
            writeMemoTable(table);
            QFile::remove(m_folder.file(QFileInfo(table).completeBaseName() + QStringLiteral(".MB")));
            ASSERT_TRUE(QFile::copy(path, m_folder.file(QFileInfo(table).completeBaseName() + QStringLiteral(".MB"))));
            expectHandled(path, [&] { readParadox(table); }, 0);
        } else if (file.endsWith(QLatin1String(".DB"))) {
            expectHandled(path, [&] { readParadox(path); }, 0);
        } else {
            expectHandled(path, [&] { readWorkbook(path); }, 0);
        }
    }
}
