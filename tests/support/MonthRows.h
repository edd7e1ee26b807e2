#pragma once

#include "common/db/Statement.h"

#include <QString>

namespace db {
class Connection;
}

// Rows of an acts database written directly, for the month's calculations: an estimate
// with its lines and resources, months, and acts with one accumulation row per line
// and resource, as opening a month leaves them. Each row is committed as it is written.
class MonthRows
{
public:
    struct Rab
    {
        int num = 0;
        QString kode;
        QString kodv;
        double kol = 0;
        double price = 0;
        QString tip = QStringLiteral("E");
        int razdel = 0;
    };
    struct Res
    {
        QString kodr;
        QString kodv;
        double normar = 0;
        double price = 0;
        QString kodm = QString();
    };

    explicit MonthRows(db::Connection &work);

    int smeta(const QString &num = QStringLiteral("1"));
    int rab(int smeta, const Rab &r);
    int res(int rab, const Res &r);
    // An AKT_MONTH row (with its AKT_YEAR) for the calendar month code of a year code.
    int month(int year, int monthCode);
    // The act of an estimate in a month: NAKOP_RAB rows with KOL 0 at the estimate prices,
    // NAKOP_RES rows with RASHOD 0.
    int akt(int smeta, int aktMonth);
    // A volume written straight into an act's line, as an earlier month left it.
    void volume(int akt, int rab, double kol);

private:
    db::Connection &m_work;
    db::Statement m_rab, m_res;
};
