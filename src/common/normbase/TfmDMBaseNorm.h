#pragma once

#include "common/normbase/NormRecords.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The data module of the normative base: the Paradox tables basis.DB,
// basisres.DB, material.DB and (for the checking tool) gauge.db of one folder,
// read-only, with the exact-key look-ups the programs make. Connecting reads the
// tables into memory and builds their indexes; look-ups then touch no file.
class TfmDMBaseNorm
{
public:
    enum class Units
    {
        NotUsed, // Kamdor
        Open     // Verdix2010: gauge.db is opened as well
    };

    TfmDMBaseNorm();
    ~TfmDMBaseNorm();
    TfmDMBaseNorm(const TfmDMBaseNorm &) = delete;
    TfmDMBaseNorm &operator=(const TfmDMBaseNorm &) = delete;

    // Opens the tables of the folder stPath in the order material.DB, basis.DB,
    // basisres.DB, gauge.db. Returns an empty text when connected; otherwise a
    // Russian message naming the folder or file at fault, and the base stays
    // disconnected (a base connected before is closed first).
    QString ConnectDB(const QString &stPath, Units units = Units::NotUsed);
    void DisConnectDB();
    bool isConnected() const { return m_tables != nullptr; }
    const QString &baseDir() const { return m_dir; }

    // Exact-key look-ups: letter case and trailing blanks count. Each throws
    // NormBaseError "Нормативная база не подключена..." when the base is not connected.

    // A rate of basis.DB by KodE.
    std::optional<NormRate> findRate(const QString &KodE) const;
    // The rate's resources of basisres.DB in resource-code order (none for an unknown rate).
    std::vector<NormRateResource> rateResources(const QString &KodE) const;
    // One resource of a rate by (KodE, KodR).
    std::optional<NormRateResource> findRateResource(const QString &KodE, const QString &KodR) const;
    // The material view of material.DB by KodM.
    std::optional<NormMaterial> findMaterial(const QString &KodM) const;
    // The resource view of material.DB by (Res = "0", KodR).
    std::optional<NormMaterial> findResource(const QString &KodR) const;
    // The Name of a unit of gauge.db by KODI, "-" when the code is not there
    // (connected with Units::Open).
    QString unitName(const QString &KODI) const;

private:
    struct Tables;
    const Tables &tables() const;

    std::unique_ptr<Tables> m_tables;
    QString m_dir;
    QString m_failure; // why the last connection failed
};
