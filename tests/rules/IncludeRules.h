#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

// The layers of include-rules.txt and the check of a tree's includes against them.
class IncludeRules
{
public:
    struct Layer
    {
        QString name;
        QStringList folders;  // from the top of the repository
        QSet<QString> mayUse; // layers and Qt modules, the layer itself and all below it included
    };

    // Throws std::runtime_error on a line it cannot read or a name not defined above.
    static IncludeRules parse(const QString &text);

    // The layer of a file given from the top of the repository; nullptr when none takes it.
    const Layer *layerOf(const QString &path) const;
    const std::vector<Layer> &layers() const { return m_layers; }

private:
    std::vector<Layer> m_layers;
};

// Which Qt modules hold a header, from the folders of Qt's headers (QtCore/QString, ...).
class QtHeaders
{
public:
    explicit QtHeaders(const QString &headersPath);
    // The modules of <header>: of <QWidget> or <QtWidgets/QWidget> "QtWidgets"; none for a header not of Qt.
    QStringList modulesOf(const QString &header) const;

private:
    QHash<QString, QStringList> m_modules;
};

// Every include of the .cpp and .h files under the layers' folders of the tree at root that
// the rules forbid, and every such file no layer takes, as "path:line: what".
QStringList IncludeBreaches(const QString &root, const IncludeRules &rules, const QtHeaders &qt);
