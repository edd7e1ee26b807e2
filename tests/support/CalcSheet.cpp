#include "CalcSheet.h"

#include "CliProcess.h"
#include "ScopedRegionalFormat.h"
#include "common/workbook/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString CalcConversion::converted(const QString &file) const
{
    return QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".ods"));
}

CalcConversion convertWithCalc(const QString &soffice, const QStringList &files, const QString &outDir,
                               const QString &profile)
{
    const ProcessRun run =
        runProcess(soffice, QStringList{"--headless", "-env:UserInstallation=file://" + profile,
                                        "--infilter=HTML (StarCalc):1049", "--convert-to", "ods", "--outdir", outDir} +
                                files);
    return {run.rc == 0, run.all(), outDir};
}

CalcSheet::CalcSheet(const QString &odsPath)
{
    const ScopedRegionalFormat point(u'.');
    m_grid = workbook::Workbook::open(odsPath)->readActiveSheet();
}

int CalcSheet::rowWith(int column, const QString &text) const
{
    for (int r = 0; r < m_grid.rowCount(); ++r)
        if (m_grid.cell(r, column).trimmed() == text)
            return r;
    return -1;
}

bool CalcSheet::anyCellContains(const QString &text) const
{
    for (int r = 0; r < m_grid.rowCount(); ++r)
        for (int c = 0; c < m_grid.columnCount(); ++c)
            if (m_grid.cell(r, c).contains(text))
                return true;
    return false;
}

bool CalcSheet::anyPlaceholderLeft() const
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\$[A-Z0-9_]+\$)"));
    for (int r = 0; r < m_grid.rowCount(); ++r)
        for (int c = 0; c < m_grid.columnCount(); ++c)
            if (placeholder.match(m_grid.cell(r, c)).hasMatch())
                return true;
    return false;
}
