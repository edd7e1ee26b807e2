#pragma once

#include "common/money/Money.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A material or resource of one estimate as AKT_MAT holds it: one row per
// resource code KODR of the estimate's resources, one per basis code KODM of
// the lines that are themselves a cost.
struct AktMatRow
{
    int64_t KOD = 0;
    int RAZDEL = 0;                // resource class of KODV
    std::optional<QString> KODR;   // empty for a row gathered from a line
    QString KODM, KODV, KODI, NAME;
    int64_t kolMillionths = 0;     // KOL, exact to 6 decimals
    Money PRICE;

    Money summa() const; // PRICE times KOL
};

// Gathers the materials of one estimate in memory while its lines are copied.
// A gathered row keeps the price of its first contribution.
class AktMatGathering
{
public:
    explicit AktMatGathering(std::function<int64_t()> newKey) : m_newKey(std::move(newKey)) {}

    // A resource, keyed by its resource code; returns the row's key.
    int64_t addResource(const AktMatRow &resource);
    // A line without resources, keyed by its basis code (the row's KODM); a row made
    // from a resource with that basis code takes it as well. Returns the row's key.
    int64_t addLine(const AktMatRow &line);

    const std::vector<AktMatRow> &rows() const { return m_rows; }

private:
    int64_t add(const AktMatRow &row, int existing);

    std::function<int64_t()> m_newKey;
    std::vector<AktMatRow> m_rows;
    QHash<QString, int> m_byKodr;
    QHash<QString, int> m_byKodm; // the first row with each basis code
};
