#pragma once

#include <QHash>
#include <QString>
#include <span>

// A text column of a register as the editors and kamdor-cli fill it.
struct RegisterField
{
    const char *field;  // the column
    const char *option; // the kamdor-cli option, without "--"
    int length;         // the column's width in characters
};

using FieldTexts = QHash<QString, QString>; // column to text

// The first column whose text is longer than the column holds, as the user's message;
// empty when every text fits.
QString TooLongText(std::span<const RegisterField> fields, const FieldTexts &texts);
