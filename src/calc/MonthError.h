#pragma once

#include "common/AppError.h"

// A key or code of the month's data that names nothing, or a value that cannot be taken.
class MonthError : public AppError
{
public:
    using AppError::AppError;

    static MonthError aktNotFound(int kod) { return MonthError(QStringLiteral("Акт с кодом %1 не найден").arg(kod)); }
    static MonthError aktSmetaNotFound(int kod)
    {
        return MonthError(QStringLiteral("Смета (акт) с кодом %1 не найдена").arg(kod));
    }
    static MonthError lineNotFound(int num)
    {
        return MonthError(QStringLiteral("В акте нет работы с номером %1").arg(num));
    }
    static MonthError resourceNotFound(const QString &kodr)
    {
        return MonthError(QStringLiteral("В акте нет ресурса %1").arg(kodr));
    }
};
