#pragma once

#include <QString>

// A free name beside the file for a copy kept from it: WORK.FDB becomes
// WORK_2026-12-13_14-05-09.FDB ("_2"... added when that is taken).
QString datedSibling(const QString &file);
