/*
 * Opens material.DB and builds two exact-byte indexes over it once, at construction: every record
 * by KodM, and only records whose Res is exactly "0" by KodR. Look-ups encode the searched text
 * into the table's code page. They return a copy of the first record added under that key, or
 * std::nullopt. The indexes refer to m_table and the field numbers, so those members must stay
 * declared before them.
 */
#include "common/normbase/NormMaterialTable.h"

#include "common/normbase/ParadoxCodepage.h"

NormMaterialTable::NormMaterialTable(const QString &path)
    : m_table(path)
    , m_kod(m_table.fieldIndex(QStringLiteral("Kod")))
    , m_kodRazRes(m_table.fieldIndex(QStringLiteral("KodRazRes")))
    , m_kodTab(m_table.fieldIndex(QStringLiteral("KodTab")))
    , m_kodM(m_table.requireField(QStringLiteral("KodM")))
    , m_kodMIndex(m_table.fieldIndex(QStringLiteral("KodMIndex")))
    , m_kodR(m_table.requireField(QStringLiteral("KodR")))
    , m_tipBook(m_table.fieldIndex(QStringLiteral("TipBook")))
    , m_tip(m_table.fieldIndex(QStringLiteral("Tip")))
    , m_mat(m_table.fieldIndex(QStringLiteral("Mat")))
    , m_res(m_table.requireField(QStringLiteral("Res")))
    , m_kodV(m_table.fieldIndex(QStringLiteral("KodV")))
    , m_nameP(m_table.requireField(QStringLiteral("NameP")))
    , m_kodI(m_table.requireField(QStringLiteral("KodI")))
    , m_rashod(m_table.fieldIndex(QStringLiteral("Rashod")))
    , m_cenaOb(m_table.fieldIndex(QStringLiteral("CenaOb")))
    , m_massa(m_table.fieldIndex(QStringLiteral("Massa")))
    , m_byKodM(m_table, m_kodM)
    , m_resourcesByKodR(m_table, m_kodR)
{
    const int count = m_table.recordCount();
    m_byKodM.reserve(size_t(count));
    m_resourcesByKodR.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        m_byKodM.insert(r);
        // A record with any other Res is left out of the resource view, and so is one whose KodR
        // an earlier resource already holds. Duplicate KodM values keep the first record.
        if (m_table.raw(r, m_res) == "0")
            m_resourcesByKodR.insert(r);
    }
}

std::optional<NormMaterial> NormMaterialTable::findMaterial(const QString &KodM) const
{
    std::string key;
    // When encodeKey fails, the code is reported as absent without a look-up.
    const int record = m_table.encodeKey(KodM, key) ? m_byKodM.find(key) : -1;
    return record < 0 ? std::nullopt : std::optional(materialAt(record));
}

std::optional<NormMaterial> NormMaterialTable::findResource(const QString &KodR) const
{
    std::string key;
    const int record = m_table.encodeKey(KodR, key) ? m_resourcesByKodR.find(key) : -1;
    return record < 0 ? std::nullopt : std::optional(materialAt(record));
}

int NormMaterialTable::resourceRecord(std::string_view kodR, const ParadoxTable &from) const
{
    // When both tables share one code page object, the bytes are compared directly. Otherwise the
    // code is decoded from the other table's page and re-encoded, and a code that cannot be
    // re-encoded is not found.
    if (&from.codepage() == &m_table.codepage())
        return m_resourcesByKodR.find(kodR);
    std::string key;
    const QString text = from.codepage().decode(kodR.data(), qsizetype(kodR.size()));
    return m_table.encodeKey(text, key) ? m_resourcesByKodR.find(key) : -1;
}

NormMaterial NormMaterialTable::materialAt(int r) const
{
    NormMaterial m;
    m.Kod = m_table.integer(r, m_kod);
    m.KodRazRes = m_table.text(r, m_kodRazRes);
    m.KodTab = m_table.text(r, m_kodTab);
    m.KodM = m_table.text(r, m_kodM);
    m.KodMIndex = m_table.text(r, m_kodMIndex);
    m.KodR = m_table.text(r, m_kodR);
    m.TipBook = m_table.text(r, m_tipBook);
    m.Tip = m_table.text(r, m_tip);
    m.Mat = m_table.text(r, m_mat);
    m.Res = m_table.text(r, m_res);
    m.KodV = m_table.text(r, m_kodV);
    m.NameP = m_table.text(r, m_nameP);
    m.KodI = m_table.text(r, m_kodI);
    m.Rashod = m_table.number(r, m_rashod);
    m.CenaOb = m_table.number(r, m_cenaOb);
    m.Massa = m_table.number(r, m_massa);
    return m;
}
