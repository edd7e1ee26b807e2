/*
 * Owns the four datasets of one estimate view and sets up their queries in open. Lines and
 * gathered materials are filtered by the estimate key, resources are a detail set bound to the
 * current line, and M29_1 is read whole. open can be called again to reread everything.
 */
#include "acts/AktSmetaSets.h"

#include "common/dataset/IBFun.h"

AktSmetaSets::AktSmetaSets(db::Connection &work, int kodAktSmeta)
    : ibAktRab(std::make_unique<DataSet>(&work, QStringLiteral("AKT_RAB"), QStringLiteral("GEN_AKT_RAB_ID"))),
      ibAktRes(std::make_unique<DataSet>(&work, QStringLiteral("AKT_RES"), QStringLiteral("GEN_AKT_RES_ID"))),
      ibAktMat(std::make_unique<DataSet>(&work, QStringLiteral("AKT_MAT"), QStringLiteral("GEN_AKT_MAT_ID"))),
      ibM29_1(std::make_unique<DataSet>(&work, QStringLiteral("M29_1"), QStringLiteral("GEN_M29_1_ID"))),
      m_kodAktSmeta(kodAktSmeta)
{
}

void AktSmetaSets::open()
{
    // The filter helpers take values as text, so the estimate key is passed in its decimal form.
    const QString smeta = QString::number(m_kodAktSmeta);
    SelectWhere(*ibAktRab, QStringLiteral("AKT_RAB"), {QStringLiteral("KOD_AKT_SMETA")}, {smeta});
    AddOrderBy(*ibAktRab, QStringLiteral("KOD"));
    // The resources are tied to the lines set, AKT_RAB.KOD to AKT_RES.KOD_AKT_RAB, so the lines
    // set must already be set up.
    OpenByMaster(*ibAktRes, QStringLiteral("AKT_RES"), ibAktRab.get(), {QStringLiteral("KOD")},
                 {QStringLiteral("KOD_AKT_RAB")});
    SelectWhere(*ibAktMat, QStringLiteral("AKT_MAT"), {QStringLiteral("KOD_AKT_SMETA")}, {smeta});
    AddOrderBy(*ibAktMat, QStringLiteral("RAZDEL, KODR"));
    SelectAll(*ibM29_1, QStringLiteral("M29_1"));
    AddOrderBy(*ibM29_1, QStringLiteral("KOD"));
}
