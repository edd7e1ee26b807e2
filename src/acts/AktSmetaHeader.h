#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// An estimate of an acts project with its object, as the estimate view's top panel and
// the report headers name them.
struct AktSmetaHeader
{
    int iKodSmeta = 0, iKodObekt = 0;
    QString SmNum, SmName, ObNum, ObName;
};

// Throws AppError "Смета Акта с кодом K не найдена." when there is no such estimate.
AktSmetaHeader ReadAktSmetaHeader(db::Connection &work, int kodAktSmeta);
// Nothing when there is no such estimate.
std::optional<AktSmetaHeader> FindAktSmetaHeader(db::Connection &work, int kodAktSmeta);
