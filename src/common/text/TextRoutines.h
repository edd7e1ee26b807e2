#pragma once

#include <QString>

// String routines shared by both programs. Each returns a new value.

// Field n (from 1) of the text: the characters between the (n-1)-th and the n-th
// delimiter, where every character of `delimiters` is one. Consecutive delimiters
// make empty fields; a number beyond the last field gives an empty text. The result
// is trimmed of blanks and control characters.
QString GetField(const QString &text, int n, const QString &delimiters);

// Remove leading or trailing spaces (code 32 only).
QString TrimBlanksLeft(const QString &text);
QString TrimBlanksRight(const QString &text);

// The text n times; empty for n <= 0.
QString RepeatStr(const QString &text, int n);

// The text trimmed, with n zeros put in front, cut to its last n characters
// ("12", 6 -> "000012").
QString PadZero(const QString &text, int n);

// Replaces the first occurrence of `searched` and searches again from the start,
// until none is left, so that a replacement may join with its neighbours into a new
// occurrence (collapsing runs of spaces; "abb", "ab" -> "xxa" gives "xxxxa"). Where
// that would never end (the replacement holds the searched text, or a longer one
// keeps making new occurrences) each occurrence of the original text is replaced
// once instead. An empty searched text changes nothing.
QString ReplaceAllStr(const QString &text, const QString &searched, const QString &replacement);

// Every character of `characters` replaced by `by`.
QString ReplaceChars(const QString &text, const QString &characters, QChar by);

// Not empty and only the digits 0 to 9 and commas.
bool IsNumberText(const QString &text);
// Not empty and only the digits 0 to 9.
bool IsDigitsText(const QString &text);

// The text with every character a desktop file system refuses in a file name
// ("/", "\", ":", "*", "?", quotes, "<", ">", "|", control characters) as "_",
// so a name taken from the data never leaves its folder.
QString SafeFileName(const QString &name);
