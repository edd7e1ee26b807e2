/*
 * Shared cell helpers for the month grids: parsing a typed price with an error message, showing
 * amounts and showing the counting mark.
 */
#include "acts/ui/month/MonthCells.h"

#include "common/UserInteraction.h"
#include "common/ui/GridFooter.h"

namespace MonthCells {

std::optional<Money> enteredPrice(const QVariant &value, UserInteraction &ui)
{
    // Surrounding spaces are trimmed before parsing, but the error quotes the text as typed.
    const std::optional<Money> price = Money::fromText(value.toString().trimmed());
    if (!price)
        ui.error(QStringLiteral("\"%1\" не является правильным числом").arg(value.toString()));
    return price;
}

QString amount(Money value, int role)
{
    // The editor gets the plain number, while display uses the grid's grouped text.
    return role == Qt::EditRole ? value.toText() : GridMoneyText(value);
}

QString counted(int statusCount)
{
    // Only a count of 1 gives ✕; any other value, 0 included, gives ✓.
    return statusCount == 1 ? QStringLiteral("✕") : QStringLiteral("✓");
}

} // namespace MonthCells
