/*
 * Loads the rates table whole and indexes every record by its KodE bytes, so find turns a code
 * into a NormRate with one index look-up. The constructor resolves each column once: KodE, KodI
 * and NameP must exist or it throws, while the other columns may be missing and then read as empty
 * text or 0. find encodes the key in the table's code page before it consults the index, and
 * rateAt copies one record field by field.
 */
#include "common/normbase/NormRateTable.h"

NormRateTable::NormRateTable(const QString &path)
    : m_table(path)
    , m_kod(m_table.fieldIndex(QStringLiteral("Kod")))
    , m_kodE(m_table.requireField(QStringLiteral("KodE")))
    , m_kodEIndex(m_table.fieldIndex(QStringLiteral("KodEIndex")))
    , m_tipBook(m_table.fieldIndex(QStringLiteral("TipBook")))
    , m_tip(m_table.fieldIndex(QStringLiteral("Tip")))
    , m_kodA(m_table.fieldIndex(QStringLiteral("KodA")))
    , m_kodRaz(m_table.fieldIndex(QStringLiteral("KodRaz")))
    , m_kodPRaz(m_table.fieldIndex(QStringLiteral("KodPRaz")))
    , m_kodTab(m_table.fieldIndex(QStringLiteral("KodTab")))
    , m_dopKod(m_table.fieldIndex(QStringLiteral("DopKod")))
    , m_kodV(m_table.fieldIndex(QStringLiteral("KodV")))
    , m_kodI(m_table.requireField(QStringLiteral("KodI")))
    , m_prZatr(m_table.fieldIndex(QStringLiteral("PrZatr")))
    , m_zpStr(m_table.fieldIndex(QStringLiteral("ZpStr")))
    , m_zpExpM(m_table.fieldIndex(QStringLiteral("ZpExpM")))
    , m_pMat(m_table.fieldIndex(QStringLiteral("PMat")))
    , m_nameP(m_table.requireField(QStringLiteral("NameP")))
    , m_expMash(m_table.fieldIndex(QStringLiteral("ExpMash")))
    , m_kodKniga(m_table.fieldIndex(QStringLiteral("KodKniga")))
    , m_byKodE(m_table, m_kodE)
{
    // Every record goes into the index in file order; reserving first keeps the inserts from
    // growing the index again and again.
    const int count = m_table.recordCount();
    m_byKodE.reserve(size_t(count));
    for (int r = 0; r < count; ++r)
        m_byKodE.insert(r);
}

std::optional<NormRate> NormRateTable::find(const QString &KodE) const
{
    std::string key;
    // A code with a character the table's code page cannot write cannot match any stored key, so
    // the index is skipped and the result is empty.
    const int record = m_table.encodeKey(KodE, key) ? m_byKodE.find(key) : -1;
    return record < 0 ? std::nullopt : std::optional(rateAt(record));
}

NormRate NormRateTable::rateAt(int r) const
{
    NormRate rate;
    // Kod and KodKniga go through integer, which converts the stored number to int and drops any
    // fraction.
    rate.Kod = m_table.integer(r, m_kod);
    rate.KodE = m_table.text(r, m_kodE);
    rate.KodEIndex = m_table.text(r, m_kodEIndex);
    rate.TipBook = m_table.text(r, m_tipBook);
    rate.Tip = m_table.text(r, m_tip);
    rate.KodA = m_table.text(r, m_kodA);
    rate.KodRaz = m_table.text(r, m_kodRaz);
    rate.KodPRaz = m_table.text(r, m_kodPRaz);
    rate.KodTab = m_table.text(r, m_kodTab);
    rate.DopKod = m_table.text(r, m_dopKod);
    rate.KodV = m_table.text(r, m_kodV);
    rate.KodI = m_table.text(r, m_kodI);
    rate.PrZatr = m_table.number(r, m_prZatr);
    rate.ZpStr = m_table.number(r, m_zpStr);
    rate.ZpExpM = m_table.number(r, m_zpExpM);
    rate.PMat = m_table.number(r, m_pMat);
    rate.NameP = m_table.text(r, m_nameP);
    rate.ExpMash = m_table.number(r, m_expMash);
    rate.KodKniga = m_table.integer(r, m_kodKniga);
    return rate;
}
