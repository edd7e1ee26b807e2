// Writes the workbooks that LibreOffice turns into the committed fixtures
// (see tests/fixtures/workbooks/make-libreoffice-workbooks).
#include "OdsFixtureWriter.h"
#include "WorkbookFixtures.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    fixtures::writeOds(fixtures::plainEstimateWorkbook(), folder.filePath(QStringLiteral("plain.ods")));
    fixtures::writeOds(fixtures::preparedEstimateWorkbook(), folder.filePath(QStringLiteral("prepared.ods")));
    return 0;
}
