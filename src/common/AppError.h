#pragma once

#include <QString>
#include <stdexcept>

// The base of every failure the user is told about: database, workbook, estimate
// parser and normative base. message() is the Russian text shown to the user.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    ~AppError() override = default;

    const QString &message() const { return m_message; }
    // The text the user is shown; a kind of error may add its explanation.
    virtual QString userText() const { return m_message; }

private:
    QString m_message;
};
