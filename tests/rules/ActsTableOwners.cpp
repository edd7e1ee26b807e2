/*
 * Scans source for code that reaches act tables from outside their owner folders. TablesOfSchema
 * lists the tables a schema script creates. StringLiterals splits C++ source into string literals,
 * each with its starting line, joining literals that are separated only by blanks and comments.
 * ForeignTableSql walks the .cpp and .h files under src and app, skips owned files, and reports
 * each literal that names a table inside SQL, or that is a bare table name on a line calling a
 * dataset routine.
 */
#include "ActsTableOwners.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

// Case-insensitive, with names uppercased: "create table akt_rab" gives AKT_RAB. A table created
// twice is listed twice.
QStringList TablesOfSchema(const QString &sql)
{
    static const QRegularExpression create(QStringLiteral(R"(\bCREATE\s+TABLE\s+(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = create.globalMatch(sql); it.hasNext();)
        tables << it.next().captured(1).toUpper();
    return tables;
}

// A small lexer: it skips comments while counting their lines and skips character literals. Raw
// strings run to their ")delim\"" closer. Plain strings end at an unescaped quote or a newline,
// and each escape keeps only the escaped character, so \" adds " and \n adds n.
std::vector<SourceLiteral> StringLiterals(const QString &source)
{
    std::vector<SourceLiteral> literals;
    bool joinable = false; // nothing but blanks and comments since the last literal ended
    int line = 1;
    const qsizetype n = source.size();
    // Past the end this gives a null QChar, so a one-character lookahead never reads beyond the
    // text.
    const auto at = [&](qsizetype i) { return i < n ? source[i] : QChar(); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        if (c == u'/' && at(i + 1) == u'/') {
            // Stops at the newline without consuming it, so the general branch below still counts
            // that line.
            while (i < n && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            // Lines inside the comment are counted so later literals keep the right line. An
            // unterminated comment runs to the end of the text.
            line += int(QStringView(source).mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'"') {
            const int startLine = line;
            QString text;
            // For R"x(a)x" the delimiter is "x", so the closer is ")x\"" and the text is "a".
            if (i > 0 && source[i - 1] == u'R') {
                const qsizetype open = source.indexOf(u'(', i);
                const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = source.indexOf(close, open);
                const qsizetype stop = end < 0 ? n : end;
                text = source.mid(open + 1, stop - open - 1);
                line += int(text.count(u'\n'));
                // Moves past the whole closer, delimiter included.
                i = stop + close.size();
            } else {
                for (++i; i < n && source[i] != u'"' && source[i] != u'\n'; ++i) {
                    if (source[i] == u'\\')
                        ++i;
                    // After a backslash, at(i) takes the escaped character itself.
                    text += at(i);
                }
                ++i;
            }
            // A joined literal keeps the start line of its first piece.
            if (joinable && !literals.empty())
                literals.back().text += text;
            else
                literals.push_back({startLine, text});
            joinable = true;
            continue;
        } else if (c == u'\'' && !(i > 0 && source[i - 1].isDigit())) {
            for (++i; i < n && source[i] != u'\'' && source[i] != u'\n'; ++i)
                if (source[i] == u'\\')
                    ++i;
            ++i;
            joinable = false;
            continue;
        } else {
            if (c == u'\n')
                ++line;
            else if (!c.isSpace())
                joinable = false;
            ++i;
            continue;
        }
    }
    return literals;
}

namespace {

// Paths are relative to the root, such as src/acts/x.cpp, and an owner is matched as a whole
// folder prefix. Any path containing /ui/ counts as not owned, even under an owner.
bool owned(const QString &path, const QStringList &owners)
{
    return !path.contains(QStringLiteral("/ui/")) &&
           std::any_of(owners.begin(), owners.end(), [&](const QString &owner) { return path.startsWith(owner + u'/'); });
}

// An unreadable file gives empty text and so yields no findings.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

QStringList ForeignTableSql(const QString &rootPath, const QStringList &tables, const QStringList &owners)
{
    // SQL is written in capitals here, which keeps usage texts such as "--akt" out.
    static const QRegularExpression statement(QStringLiteral(R"(\b(SELECT|INSERT|UPDATE|DELETE|MERGE|FROM|JOIN|INTO)\b)"));
    // The dataset routines that build SQL from a table's name.
    static const QRegularExpression datasetCall(
        QStringLiteral(R"(\b(DataSet\s*>?|SelectWhere|QuerySelectWhere|OpenByMaster|SelectAll|LookupValue|setTable)\s*\()"));
    // Word boundaries keep AKT from matching inside AKT_RAB: in AKT_RAB, AKT is followed by "_", a
    // word character, so no \b follows it.
    const QRegularExpression tableName(QStringLiteral(R"(\b(%1)\b)").arg(tables.join(u'|')));
    const QDir root(rootPath);
    QStringList found;
    QStringList files;
    for (const QString &top : {QStringLiteral("src"), QStringLiteral("app")})
        for (QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << root.relativeFilePath(it.next());
    // Sorting keeps the findings in a stable order across runs.
    files.sort();
    for (const QString &file : files) {
        if (owned(file, owners))
            continue;
        const QString source = readAll(root.filePath(file));
        // literal.line is 1-based, hence the - 1 below; for a joined literal it is the first
        // piece's line.
        const QStringList lines = source.split(u'\n');
        for (const SourceLiteral &literal : StringLiterals(source)) {
            // Only the first table named in a literal is reported.
            const QRegularExpressionMatch table = tableName.match(literal.text);
            if (!table.hasMatch())
                continue;
            const QString name = table.captured(1);
            const bool sql = statement.match(literal.text).hasMatch();
            // Catches SelectWhere("AKT_RAB", ...): the literal is just the name, and its line
            // calls a dataset routine.
            const bool datasetTable = literal.text.trimmed() == name &&
                                      datasetCall.match(lines.value(literal.line - 1)).hasMatch();
            // A finding reads like src/x.cpp:42: SQL on AKT_RAB "SELECT ...", with the text
            // collapsed to single spaces and cut to 80 characters.
            if (sql || datasetTable)
                found << QStringLiteral("%1:%2: %3 \"%4\"")
                             .arg(file)
                             .arg(literal.line)
                             .arg(sql ? QStringLiteral("SQL on ") + name : QStringLiteral("a dataset over ") + name,
                                  literal.text.simplified().left(80));
        }
    }
    return found;
}
