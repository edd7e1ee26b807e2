#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The containers workbooks come in, written for fixtures: zip (.xlsx, .ods) and
// OLE2 compound files (.xls, password-protected .xlsx).
namespace fixtures {

struct ContainerEntry
{
    QString name;
    QByteArray data;
};

// Entries are written in order, each compressed but a first "mimetype", which
// OpenDocument wants stored as it is.
void writeZipFile(const QString &path, const std::vector<ContainerEntry> &entries);
// Streams in the root storage of a compound file.
void writeOleFile(const QString &path, const std::vector<ContainerEntry> &streams);

} // namespace fixtures
