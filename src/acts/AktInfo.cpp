/*
 * Builds the records that describe an acts project, an estimate and an act, and the report headers
 * copied from them. ReadAktStroyInfo fills a project record from its register row. It reads the
 * coefficients on the dm's estimate connection, and FillAktDogovor reads the contract and both
 * organisations on its ibdbSpuser connection. InitAktInfo, SmetaExcelInfo and AktExcelInfo copy
 * project, object, estimate and act data into an ExcelAktInfoRec. ReadSmetaObekt and
 * ReadAktSmetaInfo read on the workspace connection.
 */
#include "acts/AktInfo.h"

#include "acts/AktRegister.h"
#include "acts/AktSmetaHeader.h"
#include "acts/registers/AktStroykaRegister.h"
#include "common/AppError.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

void InitAktInfo(ExcelAktInfoRec &info, const AktStroyInfoRec &stroy, const AktObektInfoRec &obekt)
{
    // The whole record is reset first, so a reused record keeps no estimate, act, date or people
    // from an earlier view; callers that need those fields set them afterwards.
    info = ExcelAktInfoRec{};
    info.StrKod = QString::number(stroy.iKodAktStroyka);
    info.StrNum = stroy.StrNum;
    info.StrName = stroy.StrName;
    info.ObjectKod = QString::number(obekt.iKodObekt);
    info.ObjectNum = obekt.ObNum;
    info.ObjectName = obekt.ObName;
    info.Dog = stroy.Dog;
    info.OrganZak = stroy.OrganZak;
    info.OrganGen = stroy.OrganGen;
}

ExcelAktInfoRec SmetaExcelInfo(int kodStroyka, const QString &strNum, const QString &strName,
                               const AktSmetaHeader &smeta)
{
    ExcelAktInfoRec info;
    info.StrKod = QString::number(kodStroyka);
    info.StrNum = strNum;
    info.StrName = strName;
    info.ObjectKod = QString::number(smeta.iKodObekt);
    info.ObjectNum = smeta.ObNum;
    info.ObjectName = smeta.ObName;
    info.SmetaKod = QString::number(smeta.iKodSmeta);
    info.SmetaNum = smeta.SmNum;
    info.SmetaName = smeta.SmName;
    return info;
}

int ReadKolRound(db::Connection &work)
{
    db::Cursor c = work.query(QStringLiteral("SELECT FIRST 1 A.KOL_ROUND FROM AKT_OBEKT O "
                                             "JOIN AKT_SMETA S ON S.KOD_AKT_OBEKT = O.KOD "
                                             "JOIN AKT A ON A.KOD_AKT_SMETA = S.KOD "
                                             "ORDER BY O.NUM, O.KOD, S.NUM, S.KOD, A.NUM, A.KOD"));
    // When no estimate holds any act, or the first act's KOL_ROUND is NULL, this gives 6, the same
    // as AktStroyInfoRec's KolRound default. Ordering by number and then key at each level makes
    // the same act win on every call.
    return c.next() && !c.isNull(0) ? c.toInt(0) : 6;
}

AktObektInfoRec ReadSmetaObekt(db::Connection &work, int kodSmeta)
{
    db::Cursor c = work.query(QStringLiteral("SELECT O.KOD, O.NUM, O.NAME FROM AKT_SMETA S "
                                             "JOIN AKT_OBEKT O ON O.KOD = S.KOD_AKT_OBEKT WHERE S.KOD = ?"),
                              {int32_t(kodSmeta)});
    // The inner join also gives the placeholder when the estimate's object row is missing.
    // AktExcelInfo passes 0 for an act without an estimate, so it gets the placeholder as well.
    if (!c.next())
        return {0, QStringLiteral("-"), QStringLiteral("-")};
    return {c.toInt(0), c.toString(1), c.toString(2)};
}

void FillAktDogovor(TfmDM &dm, AktStroyInfoRec &info, int kodDogovor)
{
    info.Dog = GetDogovorInfo(*dm.ibdbSpuser(), kodDogovor);
    db::Cursor organs = dm.ibdbSpuser()->query(
        QStringLiteral("SELECT KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR FROM DOGOVOR WHERE KOD = ?"), {int32_t(kodDogovor)});
    // Each organisation stays default when the contract row is missing or its own key is NULL. For
    // example, a contract with a customer but no contractor gets an empty OrganGen only.
    const bool found = organs.next();
    info.OrganZak = found && !organs.isNull(0) ? GetOrganInfo(*dm.ibdbSpuser(), organs.toInt(0)) : OrganInfoRec{};
    info.OrganGen = found && !organs.isNull(1) ? GetOrganInfo(*dm.ibdbSpuser(), organs.toInt(1)) : OrganInfoRec{};
}

AktStroyInfoRec ReadAktStroyInfo(TfmDM &dm, const AktStroykaRow &row, const QString &workDir)
{
    AktStroyInfoRec info;
    info.iKodAktStroyka = row.KOD;
    info.StrNum = row.NUM;
    info.StrName = row.NAME;
    info.Koof = ReadAktKoof(*dm.ibdbSmeta(), row.KOD);
    info.WorkingDir = workDir;
    info.ResultDir = WorkingFolder::resultDir(workDir);
    FillAktDogovor(dm, info, row.KOD_DOGOVOR);
    info.stDir = row.BASE_FILE;
    return info;
}

ExcelAktInfoRec AktExcelInfo(db::Connection &work, const AktStroyInfoRec &stroy, int kodAkt)
{
    // The LEFT JOIN still finds an act that has no estimate; its NULL estimate key becomes 0
    // below.
    db::Cursor c = work.query(QStringLiteral("SELECT A.NUM, A.NAME, S.KOD, S.NUM, S.NAME FROM AKT A "
                                             "LEFT JOIN AKT_SMETA S ON S.KOD = A.KOD_AKT_SMETA WHERE A.KOD = ?"),
                              {int32_t(kodAkt)});
    if (!c.next())
        throw AppError(QStringLiteral("Акт с кодом %1 не найден.").arg(kodAkt));
    const int kodSmeta = c.isNull(2) ? 0 : c.toInt(2);
    ExcelAktInfoRec info;
    // InitAktInfo resets the record, so the estimate and act fields must be filled after this
    // call.
    InitAktInfo(info, stroy, ReadSmetaObekt(work, kodSmeta));
    info.SmetaKod = QString::number(kodSmeta);
    info.SmetaNum = c.toString(3).trimmed();
    info.SmetaName = c.toString(4).trimmed();
    info.AktKod = QString::number(kodAkt);
    info.AktNum = c.toString(0).trimmed();
    info.AktName = c.toString(1).trimmed();
    return info;
}

AktSmetaInfoRec ReadAktSmetaInfo(db::Connection &work, const AktStroyInfoRec &stroy, int kodSmeta)
{
    AktSmetaInfoRec info;
    info.Str = stroy;
    info.iKodSmeta = kodSmeta;
    db::Cursor smeta = work.query(QStringLiteral("SELECT NUM, NAME FROM AKT_SMETA WHERE KOD = ?"), {int32_t(kodSmeta)});
    // A missing estimate leaves number and name empty; the object query below still runs and gives
    // the placeholder object.
    if (smeta.next()) {
        info.SmNum = smeta.toString(0);
        info.SmName = smeta.toString(1);
    }
    smeta.close();
    info.Ob = ReadSmetaObekt(work, kodSmeta);
    // The record keeps a pointer to the caller's connection, which must outlive it.
    info.ibdb = &work;
    return info;
}
