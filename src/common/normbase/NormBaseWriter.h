#pragma once

#include "common/normbase/NormRecords.h"
#include "common/normbase/ParadoxWriter.h"

#include <vector>

// Writes a normative base (basis.DB, basisres.DB, material.DB, gauge.db with
// their .MB files) in the layout the programs read: for our tests, the demo and
// the benchmark. The NAME and KODI of rate resources are not stored (they are
// looked up). Throws NormBaseError when a table cannot be written.
struct NormBaseContent
{
    std::vector<NormRate> rates;
    std::vector<NormRateResource> rateResources;
    std::vector<NormMaterial> materials;
    std::vector<NormUnit> units;
};

namespace NormBaseWriter {

// Makes the folder when missing; existing tables of the same names are replaced.
void write(const QString &dir, const NormBaseContent &content, const ParadoxWriter::Options &options = {});

} // namespace NormBaseWriter
