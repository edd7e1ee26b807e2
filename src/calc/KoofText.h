#pragma once

#include "calc/TypesPTO.h"

#include <QString>
#include <QStringList>

// The KOOF text, the stored form of a project's coefficients (AKT_STROYKA.KOOF):
// sixteen lines "key=value" in a fixed order, each ending with CR LF, the values
// written with the regional decimal separator.

// The keys in the order the text holds them.
QStringList KoofKeys();
// The coefficient a key names; nullptr for a key that does not exist.
double *KoofField(IDataType &koof, const QString &key);

QString ComposeKoof(const IDataType &koof);
// The stored coefficients with the user's changes laid over them: each field edited
// differs from the one shown, and only those are taken, so that a dialog never writes
// back values older than the stored ones.
IDataType MergeKoofChanges(const IDataType &shown, const IDataType &edited, IDataType stored);
// Values are taken by line position whatever key a line carries; a missing line or a
// value that is not a number gives 0, lines past the sixteenth are ignored.
IDataType ParseKoof(const QString &text);
