/*
 * Merges an estimate's materials by resource code or by basis code. A merge only adds the volume,
 * so the price and the other fields stay those of the first row.
 */
#include "acts/AktMatGathering.h"

Money AktMatRow::summa() const
{
    // KOL is held in millionths: 2500000 with PRICE 40 gives 40 × 2.5 = 100.
    return PRICE * (double(kolMillionths) / 1e6);
}

int64_t AktMatGathering::add(const AktMatRow &row, int existing)
{
    if (existing >= 0) {
        m_rows[size_t(existing)].kolMillionths += row.kolMillionths;
        return m_rows[size_t(existing)].KOD;
    }
    AktMatRow made = row;
    made.KOD = m_newKey();
    const int index = int(m_rows.size());
    m_rows.push_back(made);
    if (made.KODR)
        m_byKodr.insert(*made.KODR, index);
    if (!m_byKodm.contains(made.KODM))
        m_byKodm.insert(made.KODM, index);
    return made.KOD;
}

int64_t AktMatGathering::addResource(const AktMatRow &resource)
{
    return add(resource, m_byKodr.value(resource.KODR.value_or(QString()), -1));
}

int64_t AktMatGathering::addLine(const AktMatRow &line)
{
    AktMatRow row = line;
    // Clearing KODR keeps line rows out of the resource index.
    row.KODR.reset();
    return add(row, m_byKodm.value(row.KODM, -1));
}
