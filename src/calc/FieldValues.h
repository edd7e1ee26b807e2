#pragma once

#include "common/money/Money.h"

#include <QVariant>

// Dataset field values as the calculations read and write them; an empty field reads as 0.
Money MoneyOfField(const QVariant &value);
double NumberOfField(const QVariant &value);
// Money as the exact decimal a money column is written with.
QVariant FieldOfMoney(Money money);
