/*
 * Reads include-rules.txt into layers and checks a tree's includes against them. Each layer has a
 * name, its folders and the set of layers and Qt modules it may include. Each layer may only name
 * layers defined on earlier lines, and their permissions are folded into its own, so permission is
 * transitive. layerOf places a file by its longest matching folder, and QtHeaders maps a header
 * name to its modules from Qt's header folders. IncludeBreaches walks every .cpp and .h under the
 * layers' top folders and reports each file no layer takes and each include its layer may not use.
 */
#include "IncludeRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

IncludeRules IncludeRules::parse(const QString &text)
{
    // The first colon splits folders from used names: "db = src/common/db : base" gives name db,
    // folders [src/common/db] and used [base].
    static const QRegularExpression lineForm(QStringLiteral(R"(^(\w+)\s*=([^:]*):(.*)$)"));
    IncludeRules rules;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Everything from '#' on is dropped, so a trailing comment such as "# the database" leaves
        // the rule intact and a comment-only line is skipped.
        const QString line = lines[n].section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const auto fail = [&](const QString &why) {
            // n + 1 so the message counts lines from 1.
            throw std::runtime_error(QStringLiteral("include-rules.txt:%1: %2").arg(n + 1).arg(why).toStdString());
        };
        const QRegularExpressionMatch m = lineForm.match(line);
        if (!m.hasMatch())
            fail(QStringLiteral("not \"layer = folder... : used...\""));
        // mayUse starts with the layer's own name, so a layer's files may include each other.
        Layer layer{m.captured(1), m.captured(2).split(u' ', Qt::SkipEmptyParts), {m.captured(1)}};
        if (layer.folders.isEmpty())
            fail(QStringLiteral("layer %1 has no folder").arg(layer.name));
        for (const QString &used : m.captured(3).split(u' ', Qt::SkipEmptyParts)) {
            // Only layers already pushed are searched, and this one is pushed last, so "a = src/a
            // : a" or a name defined further down throws.
            const auto below = std::find_if(rules.m_layers.begin(), rules.m_layers.end(),
                                            [&](const Layer &l) { return l.name == used; });
            if (below != rules.m_layers.end())
                layer.mayUse.unite(below->mayUse);
            else if (used.startsWith(u"Qt"))
                layer.mayUse.insert(used);
            else
                fail(QStringLiteral("%1 is no layer above %2").arg(used, layer.name));
        }
        rules.m_layers.push_back(layer);
    }
    return rules;
}

const IncludeRules::Layer *IncludeRules::layerOf(const QString &path) const
{
    const Layer *found = nullptr;
    qsizetype longest = 0;
    // The trailing '/' keeps src/acts from matching src/actsX, and the strict > keeps the first of
    // two equally long folders.
    for (const Layer &layer : m_layers)
        for (const QString &folder : layer.folders)
            if (folder.size() > longest && path.startsWith(folder + u'/')) {
                found = &layer;
                longest = folder.size();
            }
    return found;
}

QtHeaders::QtHeaders(const QString &headersPath)
{
    const QDir root(headersPath);
    // Each Qt* folder maps its own name to itself, which lets modulesOf recognise
    // "QtWidgets/QTableView". Each file in the folder maps to that module, and a header found in
    // several modules lists them all.
    for (const QString &module : root.entryList({QStringLiteral("Qt*")}, QDir::Dirs)) {
        m_modules[module] << module;
        for (const QString &header : QDir(root.filePath(module)).entryList(QDir::Files))
            m_modules[header] << module;
    }
}

QStringList QtHeaders::modulesOf(const QString &header) const
{
    // With a slash only the first part is checked: "QtWidgets/QTableView" gives QtWidgets, while
    // "firebird/Interface.h" gives nothing because no such Qt folder exists.
    const QString first = header.section(u'/', 0, 0);
    if (header.contains(u'/'))
        return m_modules.value(first).contains(first) ? QStringList{first} : QStringList();
    // Without a slash the file name decides: <QString> gives QtCore, <vector> gives an empty list
    // and so passes as not Qt.
    return m_modules.value(header);
}

namespace {

// The .cpp and .h files under the top folders of the layers, from the top of the repository.
QStringList sourcesUnder(const QDir &root, const IncludeRules &rules)
{
    // Only the first segment of each folder is kept, so src/common and src/acts both scan all of
    // src. Files there that no layer takes are then reported.
    QSet<QString> tops;
    for (const IncludeRules::Layer &layer : rules.layers())
        for (const QString &folder : layer.folders)
            tops.insert(folder.section(u'/', 0, 0));
    QStringList files;
    for (const QString &top : tops)
        for (QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << root.relativeFilePath(it.next());
    // Sorted so that breaches come out in path order, which the tests rely on.
    files.sort();
    return files;
}

// A quoted include: beside the including file, or written from src/. Empty when neither.
QString resolve(const QDir &root, const QString &file, const QString &header)
{
    // The folder of the including file is tried first, then src/. For example, "Local.h" in
    // src/acts/Akt.h resolves to src/acts/Local.h, and "common/Text.h" resolves to
    // src/common/Text.h.
    for (const QString &candidate :
         {QDir::cleanPath(QFileInfo(file).path() + u'/' + header), QStringLiteral("src/") + header})
        if (QFileInfo(root.filePath(candidate)).isFile())
            return candidate;
    return {};
}

} // namespace

QStringList IncludeBreaches(const QString &rootPath, const IncludeRules &rules, const QtHeaders &qt)
{
    // Spaces are allowed around '#', so "#  include <QWidget>" counts. Capture 1 is the opening
    // delimiter and capture 2 the header name.
    static const QRegularExpression includeForm(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QDir root(rootPath);
    QStringList breaches;
    for (const QString &file : sourcesUnder(root, rules)) {
        const IncludeRules::Layer *layer = rules.layerOf(file);
        // A file with no layer is reported once, and its includes go unchecked.
        if (!layer) {
            breaches << QStringLiteral("%1: no layer of include-rules.txt takes it").arg(file);
            continue;
        }
        QFile source(root.filePath(file));
        if (!source.open(QIODevice::ReadOnly)) {
            breaches << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QRegularExpressionMatch m = includeForm.match(lines[n]);
            if (!m.hasMatch())
                continue;
            const QString header = m.captured(2);
            const bool angled = m.captured(1) == u"<";
            const QString shown = angled ? u'<' + header + u'>' : u'"' + header + u'"';
            const QString where = QStringLiteral("%1:%2: %3 includes %4").arg(file).arg(n + 1).arg(layer->name, shown);
            if (angled) {
                const QStringList modules = qt.modulesOf(header);
                // A header not of Qt passes; a Qt header passes when any one of its modules is
                // allowed.
                if (!modules.isEmpty() && std::none_of(modules.begin(), modules.end(), [&](const QString &module) {
                        return layer->mayUse.contains(module);
                    }))
                    breaches << QStringLiteral("%1 of %2").arg(where, modules.join(u", "));
                continue;
            }
            const QString path = resolve(root, file, header);
            const IncludeRules::Layer *used = path.isEmpty() ? nullptr : rules.layerOf(path);
            // A quoted include breaks the rules when it is not found, lies in a file no layer
            // takes, or belongs to a layer outside mayUse.
            if (path.isEmpty())
                breaches << QStringLiteral("%1, not found").arg(where);
            else if (!used)
                breaches << QStringLiteral("%1, in no layer").arg(where);
            else if (!layer->mayUse.contains(used->name))
                breaches << QStringLiteral("%1 of %2").arg(where, used->name);
        }
    }
    return breaches;
}
