/*
 * Returns the first text wider than its column, as a message for the user.
 */
#include "acts/registers/RegisterFields.h"

QString TooLongText(std::span<const RegisterField> fields, const FieldTexts &texts)
{
    for (const RegisterField &f : fields) {
        const QString text = texts.value(QLatin1String(f.field));
        // size counts UTF-16 units, and a missing key gives an empty text, which always fits. For
        // example, a 6-character MFO against a width of 5 gives the message.
        if (text.size() > f.length)
            return QStringLiteral("Текст поля %1 длиннее %2 знаков: %3").arg(QLatin1String(f.field)).arg(f.length).arg(text);
    }
    return {};
}
