#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure of the database layer; carries the server's own message.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace db
