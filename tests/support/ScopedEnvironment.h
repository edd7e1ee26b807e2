#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

// Sets (or, given an empty value, removes) variables of the process's environment until
// the scope ends; the programs a test starts inherit them.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::initializer_list<QPair<const char *, QByteArray>> values)
    {
        for (const auto &[name, value] : values) {
            m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    QList<QPair<const char *, std::optional<QByteArray>>> m_saved;
};
