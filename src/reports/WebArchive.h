#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A template that Excel saved as a single-file web archive (MIME, its page
// quoted-printable). LibreOffice Calc shows such a file as raw text, so the
// engine fills the archive's page instead and writes an ordinary web page that
// both programs open. Pictures kept beside the page in the archive are not carried over.

// The archive's HTML page, decoded; nothing when `file` is no web archive.
std::optional<QString> WebArchivePage(const QByteArray &file);
