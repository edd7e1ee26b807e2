#pragma once

#include "common/db/Connection.h"
#include "common/db/Statement.h"

// Processed estimate lines (SM_SMETA) and their resources (SM_RES) written straight
// into an estimate store, keys drawn from the store's generators. The caller commits.
class ProcessedSmetaRows
{
public:
    explicit ProcessedSmetaRows(db::Connection &smeta);

    struct Line
    {
        int num = 1;
        QString kode, name, kodi;
        double kol = 0;
        int64_t priceCents = 0;
        QString kodv, tip; // an empty tip is written as null: a line never processed
        int kodRazdel = 1;
    };
    struct Resource
    {
        QString kodr, kodm, name, kodi;
        double normar = 0, rashod = 0;
        int64_t priceCents = 0;
        QString kodv;
    };

    // A project with its number; its key.
    int stroyka(int kod, const QString &num, const QString &name);
    int line(int kodSmeta, const Line &line);
    void resource(int kodSmSmeta, int num, const Resource &resource);

private:
    db::Connection &m_smeta;
    db::Statement m_line, m_resource, m_lineKeys, m_resourceKeys;
};
