/*
 * Builds the run's regional format from the CONFIG section of the settings file, with the system
 * locale's values wherever a setting is absent, and installs it as the current format.
 */
#include "common/RegionalSettings.h"

#include "common/IniFile.h"
#include "common/RegionalFormat.h"

RegionalFormat regionalFormatFrom(const IniFile &ini)
{
    const RegionalFormat system = RegionalFormat::fromSystem();
    const QString config = QStringLiteral("CONFIG");
    const QString separator = ini.readString(config, QStringLiteral("DECIMAL_SEPARATOR"));
    const QString dateFormat = ini.readString(config, QStringLiteral("DATE_FORMAT")).trimmed();
    // A separator setting of any length other than one character falls back to the system's. The
    // group separator is always the system's.
    return RegionalFormat(separator.size() == 1 ? separator.front() : system.decimalSeparator(),
                          dateFormat.isEmpty() ? system.shortDateFormat() : dateFormat, system.groupSeparator());
}

void applyRegionalSettings(const IniFile &ini)
{
    RegionalFormat::setCurrent(regionalFormatFrom(ini));
}
