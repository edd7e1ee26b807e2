/*
 * Writes the composed coefficient text into the register row's KOOF and commits with
 * commitRetaining, so the transaction stays open for later work.
 */
#include "acts/AktRegisterKoof.h"

#include "calc/KoofText.h"
#include "common/db/Connection.h"

void SaveAktStroykaKoof(db::Connection &smeta, int kodAktStroyka, const IDataType &koof)
{
    smeta.execute(QStringLiteral("UPDATE AKT_STROYKA SET KOOF = ? WHERE KOD = ?"),
                  {ComposeKoof(koof), int32_t(kodAktStroyka)});
    smeta.commitRetaining();
}
