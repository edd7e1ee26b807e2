#pragma once

#include "common/db/Statement.h"
#include "common/money/Money.h"

#include <QHash>
#include <QString>
#include <vector>

// The three values the act forms show for an estimate or one of its sections, each summed
// over the five total types: the estimate value (ITOG_AKT_SMETA), the value done to date
// (ITOG_NAKOP of every act of the estimate up to the month) and the value done in the
// month (the latest of those acts).
struct AktFigures
{
    Money estimate, toDate, month;
};

// An estimate's figures for all its sections at once, by section key (WholeRazdel the
// whole estimate); a section without totals rows reads as zero.
class AktSectionFigures
{
public:
    AktFigures of(int razdel) const { return m_sections.value(razdel); }

private:
    friend class AktFigureReader;
    QHash<int, AktFigures> m_sections;
};

// A section of an estimate (AKT_RAZDEL).
struct AktRazdelRow
{
    int kod = 0;
    QString numKod, name, edIsm;
    double kol = 0;
};

// A named row of the acts tree: an object or an estimate.
struct AktNamedRow
{
    int kod = 0;
    QString name;
};

// The figures, sections and estimates the act forms read from an acts database, with
// statements prepared once so that a form of many estimates, sections and acts reads each
// estimate in a few queries.
class AktFigureReader
{
public:
    explicit AktFigureReader(db::Connection &work);

    // The figures of an estimate in a month (an AKT_MONTH key).
    AktSectionFigures figures(int kodAktSmeta, int kodAktMonth);
    // The sections of an estimate in stored order.
    std::vector<AktRazdelRow> razdels(int kodAktSmeta);
    // The estimates of an object by number.
    std::vector<AktNamedRow> smetas(int kodObekt);

private:
    db::Statement m_estimate, m_akts, m_lastAkt, m_razdels, m_smetas;
};
