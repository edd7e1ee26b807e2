#include "ContainerFiles.h"

#include <QFile>
#include <minizip/zip.h>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>

#include <stdexcept>

namespace fixtures {

void writeZipFile(const QString &path, const std::vector<ContainerEntry> &entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create " + path.toStdString());
    for (const ContainerEntry &entry : entries) {
        const bool stored = entry.name == u"mimetype";
        const zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zip, entry.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0) != ZIP_OK
            || zipWriteInFileInZip(zip, entry.data.constData(), static_cast<unsigned>(entry.data.size())) != ZIP_OK
            || zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("cannot write " + entry.name.toStdString());
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        throw std::runtime_error("cannot finish " + path.toStdString());
}

void writeOleFile(const QString &path, const std::vector<ContainerEntry> &streams)
{
    GError *error = nullptr;
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!sink) {
        g_clear_error(&error);
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    GsfOutfile *container = gsf_outfile_msole_new(sink);
    for (const ContainerEntry &entry : streams) {
        GsfOutput *stream = gsf_outfile_new_child(container, entry.name.toUtf8().constData(), FALSE);
        gsf_output_write(stream, static_cast<size_t>(entry.data.size()), reinterpret_cast<const guint8 *>(entry.data.constData()));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    gsf_output_close(GSF_OUTPUT(container)); // closes the sink as well
    g_object_unref(container);
    g_object_unref(sink);
}

} // namespace fixtures
