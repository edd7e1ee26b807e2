#include "reports/FormPdf.h"

#include "common/AppError.h"
#include "common/ProcessSignals.h"
#include "common/UserInteraction.h"
#include "reports/FormPageSetup.h"
#include "reports/Windows1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString NotInstalled =
    QStringLiteral("Для создания PDF нужен LibreOffice Calc, а он не установлен.\n"
                   "Установите пакет libreoffice-calc-nogui (или libreoffice-calc).");

// Opens each form of the job file as a web page, applies its page set-up and
// stores its PDF; a form that fails is skipped, the others go on. The fields of a
// line: form URL, PDF URL, landscape, pages wide, pages tall, first and last title
// row, first and last grid row, grid columns, hidden columns, hidden rows, margins,
// rows whose first cell spans columns.
const char *const ConvertMacro = R"basic(Sub Convert(job As String)
    Dim sfa As Object, inp As Object
    On Error GoTo Done
    sfa = createUnoService("com.sun.star.ucb.SimpleFileAccess")
    inp = createUnoService("com.sun.star.io.TextInputStream")
    inp.setInputStream(sfa.openFileRead(ConvertToURL(job)))
    inp.setEncoding("UTF-8")
    Do While Not inp.isEOF()
        Dim f As Variant
        f = Split(inp.readLine(), Chr(9))
        If UBound(f) >= 13 Then ConvertOne(f)
    Loop
    inp.closeInput()
Done:
    StarDesktop.terminate()
End Sub

Sub ConvertOne(f As Variant)
    Dim doc As Object
    On Error GoTo Failed
    Dim load(2) As New com.sun.star.beans.PropertyValue
    load(0).Name = "Hidden" : load(0).Value = True
    load(1).Name = "FilterName" : load(1).Value = "HTML (StarCalc)"
    load(2).Name = "FilterOptions" : load(2).Value = "1049"
    doc = StarDesktop.loadComponentFromURL(f(0), "_blank", 0, load())
    ' Calc measures the rows again after each change of the cells below; once, at the end, is enough.
    doc.IsAdjustHeightEnabled = False
    Dim sheet As Object, page As Object
    sheet = doc.Sheets.getByIndex(0)
    page = doc.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
    page.HeaderIsOn = False
    page.FooterIsOn = False
    If f(2) = "1" And page.Width < page.Height Then
        Dim w As Long
        w = page.Width
        page.IsLandscape = True
        page.Width = page.Height
        page.Height = w
    End If
    If f(12) <> "" Then
        Dim m As Variant
        m = Split(f(12), ",")
        page.TopMargin = CLng(m(0))
        page.RightMargin = CLng(m(1))
        page.BottomMargin = CLng(m(2))
        page.LeftMargin = CLng(m(3))
    End If
    If CInt(f(3)) > 0 Or CInt(f(4)) > 0 Then
        page.ScaleToPagesX = CInt(f(3))
        page.ScaleToPagesY = CInt(f(4))
    End If
    If CLng(f(7)) >= 0 Then
        Dim thin As New com.sun.star.table.BorderLine2
        thin.OuterLineWidth = 9
        thin.LineWidth = 9
        Dim grid As New com.sun.star.table.TableBorder2
        grid.TopLine = thin : grid.IsTopLineValid = True
        grid.BottomLine = thin : grid.IsBottomLineValid = True
        grid.LeftLine = thin : grid.IsLeftLineValid = True
        grid.RightLine = thin : grid.IsRightLineValid = True
        grid.HorizontalLine = thin : grid.IsHorizontalLineValid = True
        grid.VerticalLine = thin : grid.IsVerticalLineValid = True
        sheet.getCellRangeByPosition(0, CLng(f(7)), CLng(f(9)) - 1, CLng(f(8))).TableBorder2 = grid
    End If
    ' Calc wraps every cell of a web page; a number breaking at its group separators is unreadable.
    sheet.queryContentCells(com.sun.star.sheet.CellFlags.VALUE).IsTextWrapped = False
    Dim used As Object
    used = sheet.createCursor()
    used.gotoEndOfUsedArea(False)
    ' Printed, wrapped text takes a little more height than Calc measures on screen.
    If CLng(f(7)) >= 0 Then
        Dim table As Object
        table = sheet.getCellRangeByPosition(0, CLng(f(7)), CLng(f(9)) - 1, CLng(f(8)))
        table.ParaTopMargin = 35
        table.ParaBottomMargin = 70
    End If
    doc.IsAdjustHeightEnabled = True
    sheet.getCellRangeByPosition(0, 0, used.RangeAddress.EndColumn, used.RangeAddress.EndRow).Rows.OptimalHeight = True
    Dim items As Variant, i As Long
    If f(10) <> "" Then
        items = Split(f(10), ",")
        For i = 0 To UBound(items)
            sheet.Columns.getByIndex(CLng(items(i))).IsVisible = False
        Next i
    End If
    If f(11) <> "" Then
        items = Split(f(11), ",")
        For i = 0 To UBound(items)
            sheet.Rows.getByIndex(CLng(items(i))).IsVisible = False
        Next i
    End If
    ' A merged cell gets no height for its wrapped text: its row is made as tall as the
    ' lines the text takes at two and a half millimetres a character (a bold capital).
    If f(13) <> "" Then
        items = Split(f(13), ",")
        For i = 0 To UBound(items)
            Dim spec As Variant, wide As Long, c As Long, lines As Long, height As Long
            spec = Split(items(i), ":")
            wide = 0
            For c = 0 To CLng(spec(1)) - 1
                If sheet.Columns.getByIndex(c).IsVisible Then wide = wide + sheet.Columns.getByIndex(c).Width
            Next c
            lines = Int((Len(sheet.getCellByPosition(0, CLng(spec(0))).String) * 250 + wide) / (wide + 1))
            height = lines * 470 + 150
            If lines > 1 And sheet.Rows.getByIndex(CLng(spec(0))).Height < height Then
                sheet.Rows.getByIndex(CLng(spec(0))).Height = height
            End If
        Next i
    End If
    If CLng(f(5)) >= 0 Then
        Dim titles As New com.sun.star.table.CellRangeAddress
        titles.StartRow = CLng(f(5))
        titles.EndRow = CLng(f(6))
        sheet.setTitleRows(titles)
        sheet.setPrintTitleRows(True)
    End If
    Dim store(0) As New com.sun.star.beans.PropertyValue
    store(0).Name = "FilterName" : store(0).Value = "calc_pdf_Export"
    doc.storeToURL(f(1), store())
Failed:
    On Error Resume Next
    If Not IsNull(doc) Then doc.close(True)
End Sub
)basic";

QString numbers(const QList<int> &values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out.join(u',');
}

QString spans(const QList<std::pair<int, int>> &rows)
{
    QStringList out;
    for (const auto &[row, columns] : rows)
        out << QStringLiteral("%1:%2").arg(row).arg(columns);
    return out.join(u',');
}

QString jobLine(const QString &form, const QString &pdf)
{
    QFile file(form);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const FormPageSetup s = ReadFormPageSetup(Windows1251::decodeTemplate(file.readAll()));
    const QStringList fields{QUrl::fromLocalFile(form).toString(QUrl::FullyEncoded),
                             QUrl::fromLocalFile(pdf).toString(QUrl::FullyEncoded),
                             s.landscape ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(s.pagesWide),
                             QString::number(s.pagesTall),
                             QString::number(s.titleFirst),
                             QString::number(s.titleLast),
                             QString::number(s.gridFirst),
                             QString::number(s.gridLast),
                             QString::number(s.gridColumns),
                             numbers(s.hiddenColumns),
                             numbers(s.hiddenRows),
                             numbers(s.margins),
                             spans(s.spanningRows)};
    return fields.join(u'\t');
}

enum class SofficeRun { Finished, TimedOut, Stopped };

bool stopAsked(const KeepConverting &keepGoing)
{
    return ProcessSignals::received() != 0 || (keepGoing && !keepGoing());
}

// Ends soffice with everything it started (soffice.bin): asked first, so it lets
// its profile go, then killed.
void endGroup(QProcess &process)
{
    const pid_t group = pid_t(process.processId());
    ::kill(-group, SIGTERM);
    process.waitForFinished(3000);
    ::kill(-group, SIGKILL);
    process.waitForFinished(3000);
}

// Waits a tenth of a second for soffice; the window stays painted meanwhile.
void waitAWhile(QProcess &process)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        process.waitForFinished(100);
        return;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    // A window closing on a signal ends every event loop, this one at once.
    if (loop.exec(QEventLoop::ExcludeUserInputEvents) != 0)
        process.waitForFinished(100);
}

// Runs soffice in a process group of its own, so a run that hangs or is
// interrupted (Ctrl+C, a signal that closes the window) is ended with everything
// it started. Its temporary files go into tempDir, which the caller removes
// (LibreOffice leaves them behind when it is ended).
SofficeRun runSoffice(const QString &soffice, const QStringList &arguments, int timeoutMs, const QString &tempDir,
                      const KeepConverting &keepGoing)
{
    if (stopAsked(keepGoing))
        return SofficeRun::Stopped;
    QProcess process;
    process.setProgram(soffice);
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tempDir);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        return SofficeRun::Finished; // with no PDF: told as a form that was not converted
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning) {
        if (stopAsked(keepGoing)) {
            endGroup(process);
            return SofficeRun::Stopped;
        }
        if (clock.elapsed() > timeoutMs) {
            endGroup(process);
            return SofficeRun::TimedOut;
        }
        waitAWhile(process);
    }
    return SofficeRun::Finished;
}

QString profileArgument(const QString &profile)
{
    return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded);
}

// The version of the LibreOffice installed with soffice ("7.4"), from its own
// configuration; empty when it cannot be read.
QString installedVersion(const QString &soffice)
{
    QFile main(QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir().filePath(
        QStringLiteral("../share/registry/main.xcd")));
    if (!main.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression version(QStringLiteral(R"(oor:name="ooSetupVersion">\s*<value>([0-9.]+)</value>)"));
    return version.match(QString::fromUtf8(main.readAll())).captured(1);
}

// Adds the settings to the profile's registry unless they are there.
void addSettings(const QString &profile, const QList<QByteArray> &items)
{
    QFile registry(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!registry.open(QIODevice::ReadWrite))
        return;
    QByteArray xcu = registry.readAll();
    if (!xcu.contains("</oor:items>"))
        return;
    bool changed = false;
    for (const QByteArray &item : items) {
        if (xcu.contains(item))
            continue;
        xcu.replace("</oor:items>", item + "\n</oor:items>");
        changed = true;
    }
    if (changed) {
        registry.seek(0);
        registry.write(xcu);
    }
}

// The profile is made once by LibreOffice itself (its first start fills it);
// the conversion macro and the settings are written into it each time.
// False when LibreOffice did not make it; FormPdfStopped when a signal stopped it.
bool prepareProfile(const QString &soffice, const QString &profile, int timeoutMs, const QString &tempDir,
                    const KeepConverting &keepGoing)
{
    const QString basic = profile + QStringLiteral("/user/basic/Standard");
    if (!QFileInfo::exists(basic + QStringLiteral("/script.xlb")) &&
        runSoffice(soffice, {QStringLiteral("--headless"), QStringLiteral("--terminate_after_init"),
                             profileArgument(profile)}, timeoutMs, tempDir, keepGoing) == SofficeRun::Stopped)
        throw FormPdfStopped();
    QFile module(basic + QStringLiteral("/Module1.xba"));
    if (!module.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    module.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE script:module PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
                                "\"module.dtd\">\n<script:module xmlns:script=\"http://openoffice.org/2000/script\" "
                                "script:name=\"Module1\" script:language=\"StarBasic\">%1</script:module>\n")
                     .arg(QString::fromUtf8(ConvertMacro).toHtmlEscaped())
                     .toUtf8());
    module.close();

    // Amounts shown as a Russian reader sees them ("1 234 567,50").
    QList<QByteArray> items{"<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" "
                            "oor:op=\"fuse\"><value>ru-RU</value></prop></item>"};
    // LibreOffice runs its graphics self-tests (five seconds) at every start until the
    // profile records its version as seen, which only a start with a window does.
    const QString version = installedVersion(soffice);
    if (!version.isEmpty())
        items << "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                 "oor:op=\"fuse\"><value>" + version.toLatin1() + "</value></prop></item>";
    addSettings(profile, items);
    return true;
}

AppError notConverted(const QStringList &forms, bool inTime)
{
    return AppError(QStringLiteral("%1\n%2\nФайл формы сохранен.")
                        .arg(inTime ? QStringLiteral("Не удалось создать PDF из файла:")
                                    : QStringLiteral("LibreOffice не ответил вовремя, PDF не создан из файла:"),
                             forms.join(u'\n')));
}

} // namespace

QString FormPdfPath(const QString &form)
{
    const QFileInfo info(form);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

QStringList WriteFormPdfs(const QStringList &forms, UserInteraction &ui, const KeepConverting &keepGoing)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        throw AppError(NotInstalled);

    // One conversion at a time per user: LibreOffice lets one process use a profile.
    const QString profile = QDir::tempPath() + QStringLiteral("/kamdor-soffice-%1").arg(getuid());
    QLockFile lock(profile + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(100)) {
        if (stopAsked(keepGoing))
            throw FormPdfStopped();
        if (waited.elapsed() > 10 * 60 * 1000)
            throw AppError(QStringLiteral("LibreOffice занят созданием другого PDF. Повторите позже."));
    }

    qint64 bytes = 0;
    for (const QString &form : forms)
        bytes += QFileInfo(form).size();
    // A slow machine converts a megabyte of form in a few seconds; a stuck run ends.
    const int timeoutMs = int(std::min<qint64>(180'000 + bytes / 1024 * 60, 30 * 60 * 1000));

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kamdor-pdf-XXXXXX"));
    const QString job = work.filePath(QStringLiteral("job.txt"));
    QFile jobFile(job);
    if (!work.isValid() || !jobFile.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Не удалось создать временную папку для PDF."));

    ui.status(QStringLiteral("Создание PDF..."));
    if (!prepareProfile(soffice, profile, timeoutMs, work.path(), keepGoing))
        throw notConverted(forms, true);

    QStringList lines;
    for (int i = 0; i < forms.size(); ++i)
        lines << jobLine(forms[i], work.filePath(QString::number(i) + QStringLiteral(".pdf")));
    jobFile.write((lines.join(u'\n') + u'\n').toUtf8());
    jobFile.close();

    const SofficeRun run = runSoffice(soffice,
                                      {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                       QStringLiteral("--nologo"), profileArgument(profile),
                                       QStringLiteral("macro:///Standard.Module1.Convert(\"%1\")").arg(job)},
                                      timeoutMs, work.path(), keepGoing);
    ui.status(QString());
    // What LibreOffice wrote so far stays in the temporary folder, removed with it.
    if (run == SofficeRun::Stopped)
        throw FormPdfStopped();

    QStringList written, failed;
    for (int i = 0; i < forms.size(); ++i) {
        const QString made = work.filePath(QString::number(i) + QStringLiteral(".pdf"));
        const QString target = FormPdfPath(forms[i]);
        if (QFileInfo(made).size() > 0 && (!QFileInfo::exists(target) || QFile::remove(target)) &&
            QFile::copy(made, target))
            written << target;
        else
            failed << forms[i];
    }
    if (!failed.isEmpty())
        throw notConverted(failed, run == SofficeRun::Finished);
    return written;
}
