/*
 * Lists every source of the estimate workbooks that reader tests run over, each one a name and a
 * function giving the path of the plain or the prepared workbook. Committed sources point into the
 * source tree and ignore the folder; made sources run one of the fixture writers into the folder
 * on each call.
 */
#include "WorkbookSources.h"

#include "OdsFixtureWriter.h"
#include "TempFolder.h"
#include "XlsFixtureWriter.h"
#include "XlsxFixtureWriters.h"

namespace fixtures {

namespace {

WorkbookSource committed(const char *name, const char *extension)
{
    return {name, [extension](const QString &, bool prepared) {
                // The path is lo-plain or lo-prepared with the given extension under
                // tests/fixtures/workbooks; the folder argument is not used.
                return sourceFile(QStringLiteral("tests/fixtures/workbooks/lo-%1.%2")
                                      .arg(prepared ? u"prepared" : u"plain", QLatin1StringView(extension)));
            }};
}

WorkbookSource made(const char *name, const char *extension, std::function<void(const FixtureWorkbook &, const QString &)> write)
{
    return {name, [extension, write](const QString &folder, bool prepared) {
                // The file is named only by prepared and the extension, so two made sources of one
                // extension need separate folders or they overwrite each other.
                const QString path = QStringLiteral("%1/%2.%3").arg(folder, prepared ? u"prepared" : u"plain", QLatin1StringView(extension));
                // The workbook is built and written afresh on every call, replacing what the
                // writer finds at path.
                write(prepared ? preparedEstimateWorkbook() : plainEstimateWorkbook(), path);
                return path;
            }};
}

} // namespace

const std::vector<WorkbookSource> &workbookSources()
{
    // Built on the first call and returned by reference afterwards. Each made writer gets the same
    // workbook, varying only the writer options it passes.
    static const std::vector<WorkbookSource> sources = {
        committed("LibreOfficeXlsx", "xlsx"),
        committed("LibreOfficeXls", "xls"),
        committed("LibreOfficeOds", "ods"),
        made("LibxlsxwriterXlsx", "xlsx",
             [](const FixtureWorkbook &b, const QString &p) { writeXlsxWithLibxlsxwriter(b, p, LxwMode::Normal); }),
        made("LibxlsxwriterConstantMemoryXlsx", "xlsx",
             [](const FixtureWorkbook &b, const QString &p) { writeXlsxWithLibxlsxwriter(b, p, LxwMode::ConstantMemory); }),
        made("InlineStringsAbsolutePathsXlsx", "xlsx", [](const FixtureWorkbook &b, const QString &p) { writeXlsxInline(b, p); }),
        made("WithoutCellReferencesXlsx", "xlsx",
             [](const FixtureWorkbook &b, const QString &p) { writeXlsxInline(b, p, {.omitReferences = true}); }),
        made("Biff8Xls", "xls", [](const FixtureWorkbook &b, const QString &p) { writeXls(b, p, {.embeddedChart = true}); }),
        made("Biff8ShortContinueRecordsXls", "xls",
             [](const FixtureWorkbook &b, const QString &p) { writeXls(b, p, {.sstRecordLimit = 40}); }),
        made("Biff5CodePageXls", "xls", [](const FixtureWorkbook &b, const QString &p) { writeXls(b, p, {.biff5 = true}); }),
        made("RepeatedRowsOds", "ods", [](const FixtureWorkbook &b, const QString &p) { writeOds(b, p); }),
    };
    return sources;
}

} // namespace fixtures
