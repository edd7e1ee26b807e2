#include "estimates/ConstructionStore.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <vector>

namespace {

std::vector<int> keys(db::Connection &smeta, const QString &sql, int parent)
{
    std::vector<int> out;
    db::Cursor c = smeta.query(sql, {int32_t(parent)});
    while (c.next())
        out.push_back(c.toInt(0));
    return out;
}

// The statements of one estimate's removal, prepared once for all estimates of a command.
class SmetaRemoval
{
public:
    explicit SmetaRemoval(db::Connection &smeta)
        : m_smeta(smeta),
          m_loadRes(smeta.prepare(QStringLiteral("DELETE FROM LOAD_RES WHERE KOD_LOAD_SMETA = ?"))),
          m_smRes(smeta.prepare(QStringLiteral("DELETE FROM SM_RES WHERE KOD_SM_SMETA = ?")))
    {
        for (const char *sql : {"DELETE FROM LOAD_SMETA WHERE KOD_SMETA = ?", "DELETE FROM SM_SMETA WHERE KOD_SMETA = ?",
                                "DELETE FROM SM_RAZDEL WHERE KOD_SMETA = ?", "DELETE FROM ITOG_SMETA WHERE KOD_SMETA = ?",
                                "DELETE FROM SMETA WHERE KOD = ?"})
            m_bySmeta.push_back(smeta.prepare(QString::fromUtf8(sql)));
    }

    void run(int kodSmeta)
    {
        for (int item : keys(m_smeta, QStringLiteral("SELECT KOD FROM LOAD_SMETA WHERE KOD_SMETA = ?"), kodSmeta))
            m_loadRes.execute({int32_t(item)});
        for (int item : keys(m_smeta, QStringLiteral("SELECT KOD FROM SM_SMETA WHERE KOD_SMETA = ?"), kodSmeta))
            m_smRes.execute({int32_t(item)});
        for (db::Statement &s : m_bySmeta)
            s.execute({int32_t(kodSmeta)});
    }

private:
    db::Connection &m_smeta;
    db::Statement m_loadRes;
    db::Statement m_smRes;
    std::vector<db::Statement> m_bySmeta;
};

void deleteObektWith(db::Connection &smeta, SmetaRemoval &removal, int kod)
{
    for (int estimate : keys(smeta, QStringLiteral("SELECT KOD FROM SMETA WHERE KOD_OBEKT = ?"), kod))
        removal.run(estimate);
    smeta.execute(QStringLiteral("DELETE FROM OBEKT WHERE KOD = ?"), {int32_t(kod)});
}

} // namespace

namespace ConstructionStore {

void deleteSmeta(db::Connection &smeta, int kod)
{
    SmetaRemoval(smeta).run(kod);
}

void deleteObekt(db::Connection &smeta, int kod)
{
    SmetaRemoval removal(smeta);
    deleteObektWith(smeta, removal, kod);
}

void deleteStroyka(db::Connection &smeta, int kod)
{
    SmetaRemoval removal(smeta);
    for (int object : keys(smeta, QStringLiteral("SELECT KOD FROM OBEKT WHERE KOD_STROYKA = ?"), kod))
        deleteObektWith(smeta, removal, object);
    smeta.execute(QStringLiteral("DELETE FROM STROYKA WHERE KOD = ?"), {int32_t(kod)});
}

} // namespace ConstructionStore
