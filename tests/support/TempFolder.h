#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh folder for one test, removed afterwards.
class TempFolder
{
public:
    TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/kamdor-test-XXXXXX")) {}
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A file of the source tree, such as a fixture or a schema script.
inline QString sourceFile(const QString &relative)
{
    return QStringLiteral(KAMDOR_SOURCE_DIR "/") + relative;
}
