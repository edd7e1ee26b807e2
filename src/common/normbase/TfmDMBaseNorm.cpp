/*
 * Connects to a folder of normative-base tables by building a Tables object, whose member
 * initialisers open each table. Any failure throws out of that construction, and ConnectDB turns
 * it into the message kept in m_failure. Every look-up goes through tables(), which throws while
 * disconnected and quotes the last failure.
 */
#include "common/normbase/TfmDMBaseNorm.h"

#include "common/normbase/NormBaseError.h"
#include "common/normbase/NormMaterialTable.h"
#include "common/normbase/NormRateResourceTable.h"
#include "common/normbase/NormRateTable.h"
#include "common/normbase/NormUnitTable.h"

#include <QDir>

// Members are built in declaration order, materials first, because rateResources is handed the
// materials table.
struct TfmDMBaseNorm::Tables
{
    explicit Tables(const QString &dir, Units units)
        : materials(tablePath(dir, QStringLiteral("material.DB")))
        , rates(tablePath(dir, QStringLiteral("basis.DB")))
        , rateResources(tablePath(dir, QStringLiteral("basisres.DB")), materials)
    {
        // gauge.db is opened only for Units::Open; otherwise units stays null and unitName throws.
        if (units == Units::Open)
            this->units = std::make_unique<NormUnitTable>(tablePath(dir, QStringLiteral("gauge.db")));
    }

    static QString tablePath(const QString &dir, const QString &name)
    {
        // An empty path means locate found no such table; the error names the expected path in the
        // folder.
        const QString path = ParadoxTable::locate(dir, name);
        if (path.isEmpty())
            throw NormBaseError(QStringLiteral("Не найдена таблица нормативной базы: %1").arg(QDir(dir).filePath(name)));
        return path;
    }

    NormMaterialTable materials;
    NormRateTable rates;
    NormRateResourceTable rateResources;
    std::unique_ptr<NormUnitTable> units;
};

// Set before any connection, so that a look-up made too early explains why it failed.
TfmDMBaseNorm::TfmDMBaseNorm() : m_failure(QStringLiteral("подключение не выполнялось")) {}

TfmDMBaseNorm::~TfmDMBaseNorm() = default;

QString TfmDMBaseNorm::ConnectDB(const QString &stPath, Units units)
{
    // Disconnecting first means a failed connection leaves no earlier base open.
    DisConnectDB();
    // Stored as a clean absolute path even when the connection then fails, so the messages name
    // it.
    m_dir = QDir::cleanPath(QDir(stPath).absolutePath());
    try {
        if (!QDir(m_dir).exists())
            throw NormBaseError(QStringLiteral("Не найдена папка нормативной базы: %1").arg(m_dir));
        m_tables = std::make_unique<Tables>(m_dir, units);
        // An empty failure text is what ConnectDB returns on success.
        m_failure.clear();
    } catch (const NormBaseError &e) {
        m_failure = e.message();
    } catch (const std::bad_alloc &) {
        m_failure = QStringLiteral("Не хватает памяти для нормативной базы %1").arg(m_dir);
    } catch (const std::exception &e) {
        m_failure = QStringLiteral("Не удалось прочитать нормативную базу %1: %2").arg(m_dir, QString::fromLocal8Bit(e.what()));
    }
    return m_failure;
}

void TfmDMBaseNorm::DisConnectDB()
{
    m_tables.reset();
    // Later look-ups report that the base was disconnected.
    m_failure = QStringLiteral("база отключена");
}

const TfmDMBaseNorm::Tables &TfmDMBaseNorm::tables() const
{
    if (!m_tables)
        throw NormBaseError(QStringLiteral("Нормативная база не подключена (%1)").arg(m_failure));
    return *m_tables;
}

std::optional<NormRate> TfmDMBaseNorm::findRate(const QString &KodE) const
{
    return tables().rates.find(KodE);
}

std::vector<NormRateResource> TfmDMBaseNorm::rateResources(const QString &KodE) const
{
    return tables().rateResources.resources(KodE);
}

std::optional<NormRateResource> TfmDMBaseNorm::findRateResource(const QString &KodE, const QString &KodR) const
{
    return tables().rateResources.find(KodE, KodR);
}

std::optional<NormMaterial> TfmDMBaseNorm::findMaterial(const QString &KodM) const
{
    return tables().materials.findMaterial(KodM);
}

std::optional<NormMaterial> TfmDMBaseNorm::findResource(const QString &KodR) const
{
    return tables().materials.findResource(KodR);
}

QString TfmDMBaseNorm::unitName(const QString &KODI) const
{
    const Tables &t = tables();
    if (!t.units)
        throw NormBaseError(QStringLiteral("Таблица единиц измерения gauge.db не открыта"));
    // A code missing from gauge.db gives "-".
    return t.units->find(KODI).value_or(QStringLiteral("-"));
}
