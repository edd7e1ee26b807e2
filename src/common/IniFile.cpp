#include "common/IniFile.h"

IniFile::IniFile(const QString &path) : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

static QString keyOf(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const QVariant v = m_settings->value(keyOf(section, key));
    // A value with a comma comes back from QSettings as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.isValid() ? v.toString() : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = readString(section, key).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString v = readString(section, key).trimmed().toLower();
    if (v == u"1" || v == u"-1" || v == u"true")
        return true;
    if (v == u"0" || v == u"false")
        return false;
    return def;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return m_settings->contains(keyOf(section, key));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(keyOf(section, key), value);
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::sync()
{
    m_settings->sync();
}
