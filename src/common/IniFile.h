#pragma once

#include <QString>
#include <QStringList>

// A Windows-style ini file (sections of key=value lines) read and written as the
// programs' settings files always were: sections and keys are found regardless of
// case (older files were written by hand), and writing a key changes only its own
// line, keeping every other line, the comments and the file's encoding (UTF-8, or
// Windows-1251 for a file that is not valid UTF-8).
class IniFile
{
public:
    explicit IniFile(const QString &path);
    ~IniFile(); // writes what was changed, as sync()
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    // Any whole number other than 0 reads as true, 0 as false; "true" and "false" as
    // such; anything else is the default.
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool contains(const QString &section, const QString &key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value); // as 1 or 0
    // Takes the key's line out; the rest of the file stays as it was.
    void remove(const QString &section, const QString &key);
    // Writes the file when anything was changed.
    void sync();

private:
    // The line of the key in the section, -1 when there is none; sectionEnd gets the
    // line after the section's last key line (-1 when the section is missing).
    qsizetype find(const QString &section, const QString &key, qsizetype *sectionEnd = nullptr) const;

    QString m_path;
    QStringList m_lines;
    QByteArray m_encoding;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_changed = false;
};
