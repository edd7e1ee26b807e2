#include "ConstructionRows.h"

ConstructionRows::ConstructionRows(db::Connection &smeta)
    : m_smeta(smeta), m_stroyka(smeta.prepare(QStringLiteral("INSERT INTO STROYKA (KOD, NAME) VALUES (?, ?)"))),
      m_obekt(smeta.prepare(QStringLiteral("INSERT INTO OBEKT (KOD, KOD_STROYKA, NAME) VALUES (?, ?, ?)"))),
      m_smetaInsert(smeta.prepare(QStringLiteral("INSERT INTO SMETA (KOD, KOD_OBEKT, NAME, STATUS) VALUES (?, ?, ?, ?)")))
{
}

int ConstructionRows::stroyka(const QString &name)
{
    const auto kod = int32_t(m_smeta.nextId(QStringLiteral("GEN_STROYKA_ID")));
    m_stroyka.execute({kod, name});
    return kod;
}

int ConstructionRows::obekt(int kodStroyka, const QString &name)
{
    const auto kod = int32_t(m_smeta.nextId(QStringLiteral("GEN_OBEKT_ID")));
    m_obekt.execute({kod, int32_t(kodStroyka), name});
    return kod;
}

int ConstructionRows::smeta(int kodObekt, const QString &name, std::optional<int> status)
{
    const auto kod = int32_t(m_smeta.nextId(QStringLiteral("GEN_SMETA_ID")));
    m_smetaInsert.execute({kod, int32_t(kodObekt), name, status ? db::Value(int32_t(*status)) : db::Value(db::Null{})});
    return kod;
}

void ConstructionRows::estimateRows(int kodSmeta)
{
    const auto next = [this](const char *generator) { return int32_t(m_smeta.nextId(QLatin1String(generator))); };
    const int32_t smeta = kodSmeta;
    const int32_t razdel = next("GEN_SM_RAZDEL_ID");
    m_smeta.execute(QStringLiteral("INSERT INTO SM_RAZDEL (KOD, KOD_SMETA, NAME) VALUES (?, ?, 'РАЗДЕЛ 1')"),
                    {razdel, smeta});
    const int32_t load = next("GEN_LOAD_SMETA_ID");
    m_smeta.execute(QStringLiteral("INSERT INTO LOAD_SMETA (KOD, KOD_SMETA, KOD_RAZDEL, NUM) VALUES (?, ?, ?, 1)"),
                    {load, smeta, razdel});
    m_smeta.execute(QStringLiteral("INSERT INTO LOAD_RES (KOD, KOD_LOAD_SMETA, NUM) VALUES (?, ?, 1)"),
                    {next("GEN_LOAD_RES_ID"), load});
    const int32_t item = next("GEN_SM_SMETA_ID");
    m_smeta.execute(QStringLiteral("INSERT INTO SM_SMETA (KOD, KOD_SMETA, KOD_RAZDEL, NUM) VALUES (?, ?, ?, 1)"),
                    {item, smeta, razdel});
    m_smeta.execute(QStringLiteral("INSERT INTO SM_RES (KOD, KOD_SM_SMETA, NUM) VALUES (?, ?, 1)"),
                    {next("GEN_SM_RES_ID"), item});
    m_smeta.execute(QStringLiteral("INSERT INTO ITOG_SMETA (KOD, KOD_SMETA, TIP_ITOG) VALUES (?, ?, 0)"),
                    {next("GEN_ITOG_SMETA_ID"), smeta});
}
