#pragma once

#include "common/RegionalFormat.h"

// Puts a regional format in force for one test and restores the previous one.
class ScopedRegionalFormat
{
public:
    explicit ScopedRegionalFormat(QChar decimalSeparator, const QString &shortDateFormat = QStringLiteral("dd.MM.yyyy"))
        : m_previous(RegionalFormat::current())
    {
        RegionalFormat::setCurrent(RegionalFormat(decimalSeparator, shortDateFormat));
    }
    ~ScopedRegionalFormat() { RegionalFormat::setCurrent(m_previous); }
    ScopedRegionalFormat(const ScopedRegionalFormat &) = delete;
    ScopedRegionalFormat &operator=(const ScopedRegionalFormat &) = delete;

private:
    RegionalFormat m_previous;
};
