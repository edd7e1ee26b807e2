#pragma once

#include "common/AppError.h"

// A key of a register that names no row, or a value that does not fit its column.
class RegisterError : public AppError
{
public:
    using AppError::AppError;

    static RegisterError organNotFound(int kod)
    {
        return RegisterError(QStringLiteral("Организация с кодом %1 не найдена").arg(kod));
    }
    static RegisterError dogovorNotFound(int kod)
    {
        return RegisterError(QStringLiteral("Договор с кодом %1 не найден").arg(kod));
    }
    static RegisterError aktStroykaNotFound(int kod) { return aktStroykaNotFound(QString::number(kod)); }
    static RegisterError aktStroykaNotFound(const QString &kod)
    {
        return RegisterError(QStringLiteral("Стройка (акт) с кодом %1 не найдена").arg(kod));
    }
};
