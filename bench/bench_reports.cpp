// Fills the shipped F5 and F3 templates through the report engine with an act of
// 2,000 work lines and 10,000 resources (F5: a row per line and per resource and the
// totals; F3 with sections shown: a row per line as its section) and prints the time
// of each report from its preparation to the written file, and the file's size.
// The database reading that precedes a real report is not part of these figures.
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "common/money/Money.h"
#include "reports/ExcelDoc.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"
#include "reports/SummaToWords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

namespace {

constexpr int lines = 2000;
constexpr int resourcesPerLine = 5;

ExcelAktInfoRec act()
{
    ExcelAktInfoRec info;
    info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа на 300 мест";
    info.ObjectKod = "7", info.ObjectNum = "2", info.ObjectName = "Корпус А";
    info.SmetaKod = "30", info.SmetaNum = "1", info.SmetaName = "Фундаменты и стены подвала";
    info.AktKod = "41", info.AktNum = "3", info.AktName = "Фундаменты - МАРТ 2010";
    info.OrganZak.Name = "ООО Заказчик", info.OrganGen.Name = "ООО Генподрядчик";
    return info;
}

QString money(int64_t units)
{
    return Money::fromUnits(units).toText();
}

// Wall time, and the process's processor time, which other work on the machine does not inflate.
class Timing
{
public:
    Timing() { m_timer.start(), m_cpu = std::clock(); }
    void print(const char *what, const QString &file) const
    {
        std::printf("%-40s %7.1f ms wall  %7.1f ms cpu  %5.1f MB written\n", what, m_timer.nsecsElapsed() / 1e6,
                    (std::clock() - m_cpu) * 1000.0 / CLOCKS_PER_SEC, QFileInfo(file).size() / 1048576.0);
    }

private:
    QElapsedTimer m_timer;
    std::clock_t m_cpu;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempFolder work;
    ReportTemplates::install(work.file("EXCEL"));
    ScriptedInteraction ui;
    const ExcelAktInfoRec info = act();

    const QString f5File = GetResultFileName(work.file("RESULT"), info, ReportF5);
    const Timing f5Time;
    {
        TResultDocF5 doc(f5File, info, work.path(), ui);
        for (int a = 1; a <= lines; ++a) {
            if (a % 100 == 1)
                doc.Print_F5("", "", QStringLiteral("РАЗДЕЛ: Раздел %1").arg(a / 100 + 1), "", "", "", "", "", 0);
            doc.Print_F5(QString::number(a), QStringLiteral("Е01-01-%1-1").arg(a % 500),
                         QStringLiteral("Разработка грунта в отвал экскаваторами, группа грунтов %1").arg(a % 7),
                         QStringLiteral("1000 м3"), "", QStringLiteral("12,5"), money(10000000 + a * 32500),
                         money(125000000 + a * 406250), 3);
            for (int b = 1; b <= resourcesPerLine; ++b)
                doc.Print_F5(QStringLiteral("%1.%2").arg(a).arg(b), QStringLiteral("1-100-%1").arg(b * 10),
                             QStringLiteral("Рабочий строитель среднего разряда %1").arg(b), QStringLiteral("чел.-ч"),
                             QStringLiteral("0,75"), QStringLiteral("9,375"), money(9505000), money(891093750), 1);
        }
        for (int t = 0; t < 9; ++t)
            doc.Print_F5("", "", QStringLiteral("ЗАРПЛАТА РАБОЧИХ"), QStringLiteral("СУМ"), "", "", "",
                         money(123456789), 2);
        doc.SaveAndClose();
    }
    f5Time.print("F5, 2,000 lines and 10,000 resources", f5File);

    const QString f3File = GetResultFileName(work.file("RESULT"), info, ReportF3);
    const Timing f3Time;
    {
        TResultDocF3 doc(f3File, info, work.path(), ui);
        doc.Print_AktF3({"1", info.SmetaName}, 3);
        for (int s = 1; s <= lines; ++s)
            doc.Print_AktF3({QString::number(s), QStringLiteral("  Раздел %1 сметы").arg(s), QStringLiteral("м3"),
                             "12,5", "12,5", money(125000000), money(125000000), "3,125", "0,25", money(31250000),
                             "3,125", "0,25", money(31250000), "1,25", "0,1", money(12500000)},
                            1);
        doc.Print_AktF3({"", QStringLiteral("ИТОГО"), "", "", "", "", "", "", "", money(62500000000), "", "",
                         money(62500000000), "", "", money(25000000000)},
                        2);
        doc.Print_Summa(SummaToWords(true, false, Money::fromUnits(25000000000)));
        doc.SaveAndClose();
    }
    f3Time.print("F3 with sections, 2,000 section rows", f3File);
    return 0;
}
