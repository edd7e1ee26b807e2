/*
 * Turns a caught exception into the user's text: AppError's own text first, then the out-of-memory
 * case, then any other error.
 */
#include "common/ErrorBoundary.h"

#include <new>

QString userMessage(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->userText();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("Недостаточно памяти для выполнения команды.");
    return QStringLiteral("Внутренняя ошибка программы: %1").arg(QString::fromLocal8Bit(error.what()));
}
