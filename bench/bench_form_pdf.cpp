// The PDF of an F5 of 2,000 work lines as the PDF button makes it (LibreOffice Calc
// without a window), once with the lines alone and once with five resources under
// each line, as in an estimate of 2,000 lines with 10,000 resources. Each figure runs
// from the written form to its PDF; the first run also makes LibreOffice's profile.
// Besides the clock's time it prints LibreOffice's processor time, which other work
// on a shared machine does not inflate.
#include "BenchScale.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "reports/ExcelDoc.h"
#include "reports/FormPdf.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

namespace {

QString writeF5(const QString &workDir, int lines, int resourcesPerLine)
{
    ExcelAktInfoRec info;
    info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа на 300 мест";
    info.ObjectKod = "1", info.ObjectName = "Корпус А";
    info.SmetaKod = QString::number(resourcesPerLine), info.SmetaName = "Фундаменты и стены подвала";
    info.AktKod = QString::number(100 + resourcesPerLine), info.AktNum = "2", info.AktName = "ФЕВРАЛЬ 2026";
    ScriptedInteraction ui;
    const QString file = GetResultFileName(workDir + QStringLiteral("/RESULT"), info, ReportF5);
    TResultDocF5 doc(file, info, workDir, ui);
    for (int i = 1; i <= lines; ++i) {
        doc.Print_F5(QString::number(i), QStringLiteral("E6-1-%1").arg(i),
                     QStringLiteral("УСТРОЙСТВО БЕТОННОЙ ПОДГОТОВКИ ТОЛЩИНОЙ 100 ММ, БЕТОН КЛАССА B15, ЗАХВАТКА %1").arg(i),
                     QStringLiteral("100 М3"), QString(), QStringLiteral("1,5"), QStringLiteral("70079104,06"),
                     QStringLiteral("105118656,09"), 3);
        for (int r = 1; r <= resourcesPerLine; ++r)
            doc.Print_F5(QStringLiteral("%1.%2").arg(i).arg(r), QStringLiteral("10020%1").arg(r),
                         QStringLiteral("БЕТОН ТЯЖЕЛЫЙ КЛАССА B35, КРУПНОСТЬ ЗАПОЛНИТЕЛЯ 20 ММ"), QStringLiteral("М3"),
                         QStringLiteral("56,428"), QStringLiteral("128,65584"), QStringLiteral("309035,05"),
                         QStringLiteral("39759163,95"), 1);
    }
    doc.Print_F5(QString(), QString(), QStringLiteral("ИТОГО"), QStringLiteral("СУМ"), QString(), QString(), QString(),
                 QStringLiteral("210237312180,00"), 2);
    doc.SaveAndClose();
    return file;
}

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int pages(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    for (const QByteArray &line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    QCoreApplication app(argc, argv);
    const int lines = scale(2000, 50);
    TempFolder dir;
    ReportTemplates::install(dir.file("EXCEL"));
    ScriptedInteraction ui;
    for (const int resources : {0, 5}) {
        const QString form = writeF5(dir.path(), lines, resources);
        QElapsedTimer timer;
        timer.start();
        const double cpu = childrenCpuSeconds();
        try {
            const QString pdf = WriteFormPdfs({form}, ui).value(0);
            const double used = childrenCpuSeconds() - cpu;
            std::printf("F5 PDF, %d lines, %5d resources %8.1f s wall %8.1f s cpu  %5.2f MB form  %4d pages\n", lines,
                        lines * resources, timer.nsecsElapsed() / 1e9, used, QFileInfo(form).size() / 1048576.0,
                        pages(pdf));
        } catch (const std::exception &e) {
            std::printf("F5 PDF, %d lines: %s\n", lines, e.what());
            return 1;
        }
    }
    return 0;
}
