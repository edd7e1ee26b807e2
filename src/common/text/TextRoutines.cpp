#include "common/text/TextRoutines.h"

#include <algorithm>

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QString trimmedOfBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString GetField(const QString &text, int n, const QString &delimiters)
{
    if (n < 1)
        return {};
    int field = 1;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && !delimiters.contains(text[i]))
            continue;
        if (field == n)
            return trimmedOfBlanks(text.mid(begin, i - begin));
        ++field;
        begin = i + 1;
    }
    return {};
}

QString TrimBlanksLeft(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    return text.mid(begin);
}

QString TrimBlanksRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString RepeatStr(const QString &text, int n)
{
    return n > 0 ? text.repeated(n) : QString();
}

QString PadZero(const QString &text, int n)
{
    if (n <= 0)
        return {};
    return (QString(n, u'0') + trimmedOfBlanks(text)).right(n);
}

QString ReplaceAllStr(const QString &text, const QString &searched, const QString &replacement)
{
    if (searched.isEmpty())
        return text;
    QString result = text;
    // A replacement holding the searched text would be found again forever: the one
    // place where the text is replaced in one pass instead.
    if (replacement.contains(searched))
        return result.replace(searched, replacement);
    // Everything left of the last replacement, but for its last searched.size() - 1
    // characters, held no occurrence and is unchanged, so the search for the next
    // first occurrence resumes there rather than at 0.
    // A longer replacement may make new occurrences at its edge without end ("aaba",
    // "aba" -> "baab"); a run that outlasts every ending one falls back to one pass.
    const qsizetype budget = replacement.size() > searched.size() ? text.size() * replacement.size() + 1 : -1;
    qsizetype from = 0;
    for (qsizetype steps = 0; (from = result.indexOf(searched, from)) >= 0; ++steps) {
        if (budget >= 0 && steps > budget)
            return QString(text).replace(searched, replacement);
        result.replace(from, searched.size(), replacement);
        from = std::max<qsizetype>(0, from - searched.size() + 1);
    }
    return result;
}

QString ReplaceChars(const QString &text, const QString &characters, QChar by)
{
    QString result = text;
    for (QChar &c : result)
        if (characters.contains(c))
            c = by;
    return result;
}

bool IsNumberText(const QString &text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return isAsciiDigit(c) || c == u','; });
}

bool IsDigitsText(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

QString SafeFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        if (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    return out;
}
