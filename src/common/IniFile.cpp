/*
 * Keeps the whole ini file as a list of lines and answers each read by scanning them, so comments
 * and unknown lines survive a write untouched. The constructor decodes and splits the file once.
 * find() locates a key and the end of its section, and writeString and remove work from that. Both
 * set m_changed, so the file is written only when changed, on sync() or destruction, through
 * QSaveFile.
 */
#include "common/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kCp1251 = QByteArrayLiteral("windows-1251");

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']') ? t.mid(1, t.size() - 2).trimmed() : QString();
}

bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

bool isComment(const QString &line)
{
    const QString t = line.trimmed();
    // Blank lines count as comments, so they never act as keys or extend a section's key range.
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 || isComment(line) ? QString() : line.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    // One pair of surrounding double quotes is stripped, so the value "a b" in quotes reads as a
    // b.
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path), m_encoding(kUtf8)
{
    QFile f(path);
    // A missing or unreadable file leaves no lines, UTF-8 and "\n"; a later write creates the
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Only a decoding error switches to Windows-1251, and only when that codec exists; otherwise
    // the UTF-8 text is kept.
    if (utf8.hasError()) {
        QStringDecoder cp1251(kCp1251.constData());
        if (cp1251.isValid()) {
            m_encoding = kCp1251;
            text = cp1251(bytes);
        }
    }
    // A single CRLF anywhere makes every line written back end in CRLF.
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnd = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    // The final newline would leave an empty last element; dropping it stops sync's appended line
    // end from doubling it.
    if (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
}

IniFile::~IniFile()
{
    sync();
}

qsizetype IniFile::find(const QString &section, const QString &key, qsizetype *sectionEnd) const
{
    bool inSection = false;
    qsizetype found = -1;
    if (sectionEnd)
        *sectionEnd = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        if (isSection(line)) {
            // A later header with the same name enters the section again, so the key and
            // sectionEnd can come from a repeated block.
            inSection = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        // Comments are skipped before sectionEnd moves, so a new key lands after the last key,
        // above any trailing comments and blank lines.
        if (!inSection || isComment(line))
            continue;
        if (sectionEnd)
            *sectionEnd = i + 1;
        // The first of repeated keys wins, as it always did.
        if (found < 0 && keyOf(line).compare(key, Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const qsizetype i = find(section, key);
    return i < 0 ? def : valueOf(m_lines[i]);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString v = readString(section, key).toLower();
    bool ok = false;
    // A missing key reads as an empty string, which fails both the number check and the words and
    // gives def.
    const long long number = v.toLongLong(&ok);
    if (ok)
        return number != 0;
    if (v == u"true")
        return true;
    if (v == u"false")
        return false;
    return def;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return find(section, key) >= 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    qsizetype sectionEnd = -1;
    const qsizetype i = find(section, key, &sectionEnd);
    if (i >= 0) {
        // The key keeps its spelling, its place and the spaces around its "=".
        const QString &old = m_lines[i];
        qsizetype valueStart = old.indexOf(u'=') + 1;
        while (valueStart < old.size() && old[valueStart].isSpace())
            ++valueStart;
        const QString line = old.left(valueStart) + value;
        // An unchanged value leaves m_changed as it was, so nothing is written.
        if (line == m_lines[i])
            return;
        m_lines[i] = line;
    } else if (sectionEnd >= 0) {
        m_lines.insert(sectionEnd, key + u'=' + value);
    } else {
        // A missing section is appended at the end of the file; the section and key keep the
        // spelling they were given.
        m_lines << u'[' + section + u']' << key + u'=' + value;
    }
    m_changed = true;
}

void IniFile::remove(const QString &section, const QString &key)
{
    const qsizetype i = find(section, key);
    if (i < 0)
        return;
    m_lines.removeAt(i);
    m_changed = true;
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::sync()
{
    if (!m_changed)
        return;
    QStringEncoder encoder(m_encoding.constData());
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    // The encoding used is the one that was read, so a Windows-1251 file stays Windows-1251.
    out.write(encoder(m_lines.join(m_lineEnd) + m_lineEnd));
    // m_changed stays true when the commit fails, so the destructor tries again.
    if (out.commit())
        m_changed = false;
}
