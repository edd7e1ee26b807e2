#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// A Windows-style ini file (sections of key=value lines) read and written
// as the programs' settings files are.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    // "1", "-1" and "true" read as true, "0" and "false" as false; anything else is the default.
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool contains(const QString &section, const QString &key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value); // as 1 or 0
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
