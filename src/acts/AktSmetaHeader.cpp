/*
 * Reads the header of one acts estimate together with its object. ReadAktSmetaHeader is
 * FindAktSmetaHeader that throws AppError instead of returning nothing.
 */
#include "acts/AktSmetaHeader.h"

#include "calc/NakopValues.h"
#include "common/AppError.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

AktSmetaHeader ReadAktSmetaHeader(db::Connection &work, int kodAktSmeta)
{
    const std::optional<AktSmetaHeader> smeta = FindAktSmetaHeader(work, kodAktSmeta);
    if (!smeta)
        throw AppError(QStringLiteral("Смета Акта с кодом %1 не найдена.").arg(kodAktSmeta));
    return *smeta;
}

std::optional<AktSmetaHeader> FindAktSmetaHeader(db::Connection &work, int kodAktSmeta)
{
    // The LEFT JOIN keeps an estimate whose object row is missing; the object fields are then read
    // from NULL columns.
    db::Cursor c = work.query(QStringLiteral("SELECT S.KOD, S.NUM, S.NAME, O.KOD, O.NUM, O.NAME FROM AKT_SMETA S "
                                             "LEFT JOIN AKT_OBEKT O ON O.KOD = S.KOD_AKT_OBEKT WHERE S.KOD = ?"),
                              {int32_t(kodAktSmeta)});
    if (!c.next())
        return std::nullopt;
    using namespace nakop;
    // Values follow the struct's field order, not the SELECT's: the keys from columns 0 and 3 come
    // first, then the four texts.
    return AktSmetaHeader{key(c, 0), key(c, 3), text(c, 1), text(c, 2), text(c, 4), text(c, 5)};
}
