#pragma once

#include "calc/TypesPTO.h"

#include <QString>
#include <array>
#include <vector>

// The surcharges and taxes a month's amount carries on the printed forms: overheads,
// contractor's costs, insurance, risk, VAT and the customer's costs, each step rounded
// once from its exact product to two decimals (a half away from zero) and added to
// what came before.

// o0 to o12 of the chain, from the month's totals and the project's coefficients.
std::array<Money, 13> CountOverheadChain(const ItogAllType &month, const IDataType &koof);

// One row the chain adds to a form: a separator (an empty section row) or a labelled amount.
struct OverheadRow
{
    bool separator = false;
    QString label;
    Money amount;
};

struct OverheadRows
{
    std::vector<OverheadRow> rows;
    Money toPay; // the amount to pay after the last step written; `start` when none is
};

// The rows of the chain's steps whose amount is not 0, in order. "ИТОГО С ОБОРУДОВАНИЕМ"
// is written only with `withEquipment` (the form says when the month has equipment).
OverheadRows OverheadChainRows(const ItogAllType &month, const IDataType &koof, bool withEquipment, Money start);
