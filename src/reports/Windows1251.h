#pragma once

#include <QByteArray>
#include <QString>

// The code page of the report templates and results.
namespace Windows1251 {

// A template's bytes as text: in the encoding its byte-order mark names, else as Windows-1251.
QString decodeTemplate(const QByteArray &bytes);

// The text in Windows-1251. A character the code page cannot hold becomes its
// decimal character reference ("&#1178;"), so the HTML still shows it.
QByteArray encode(QStringView text);

// Appends the text in Windows-1251 as encode() does, with every line break (CR LF,
// LF or CR) written as CR LF.
void appendWithCrLf(QByteArray &out, QStringView text);

} // namespace Windows1251
