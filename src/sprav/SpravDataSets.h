#pragma once

#include "common/dataset/DataSet.h"

#include <memory>

class TfmDM;
class UserInteraction;

// The reference books of SPRAV.FDB as their window edits them: years, months, kinds of
// totals and determinants.
class SpravDataSets
{
public:
    SpravDataSets(TfmDM &dm, UserInteraction &ui);
    ~SpravDataSets();
    SpravDataSets(const SpravDataSets &) = delete;
    SpravDataSets &operator=(const SpravDataSets &) = delete;

    // Makes and opens the datasets over the connected store.
    void open();
    // Drops them; before the store is disconnected.
    void close();

    // nullptr while closed.
    DataSet *ibSPYear() const { return m_year.get(); }
    DataSet *ibSPMonth() const { return m_month.get(); }
    DataSet *ibSPItog() const { return m_itog.get(); }
    DataSet *ibSPOpred() const { return m_opred.get(); }

private:
    TfmDM &m_dm;
    UserInteraction &m_ui;
    std::unique_ptr<DataSet> m_year, m_month, m_itog, m_opred;
};

// The names of the years and months for display: "-" for an empty key, an empty text
// for one in no row; months in capitals.
QString GetMonthName(db::Connection &sprav, const QString &kod);
QString GetYearName(db::Connection &sprav, const QString &kod);
