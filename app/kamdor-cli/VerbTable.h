/*
 * Each registered verb's usage text, value-less options and function, by name.
 */
#pragma once

#include "Verb.h"

#include <QMap>

struct VerbEntry
{
    QString usage;
    QStringList flags;
    VerbFunction function;
};

QMap<QString, VerbEntry> &verbTable();
