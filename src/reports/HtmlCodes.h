#pragma once

#include <QString>

// The encoders of values inserted into report templates.

// Every character as "&#" + its UTF-16 code unit + ";": pure ASCII, whatever the file's code page.
QString CodeAllToHtml(const QString &text);

// Windows-1251 letters that arrived as Latin-1 characters become Cyrillic: code 185
// becomes "&#8470;" (№), codes 192 to 255 "&#" + (code + 848) + ";"; all else is left.
QString CodeCyrToHtml(const QString &text);
