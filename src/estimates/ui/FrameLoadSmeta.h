#pragma once

#include "estimates/LoadSmetaSlots.h"

#include <QWidget>
#include <memory>

class LoadSmetaSets;
class QTabWidget;
class QTableView;
class TfmDM;
class UserInteraction;

// The tab of one open estimate: the page "Загруженный файл" with its loaded items and
// the resources of the selected item, the page "Обработанный" with its processed items
// and their resources (unclassified lines in red), and below them its totals rows.
class TfrmLoadSmeta : public QWidget
{
    Q_OBJECT

public:
    TfrmLoadSmeta(const LoadSmetaInfoRec &info, TfmDM &dm, UserInteraction &ui, QWidget *parent = nullptr);
    ~TfrmLoadSmeta() override;

    const LoadSmetaInfoRec &info() const { return m_info; }
    // Reads the estimate's rows again (after a load or a processing); a database
    // error is told and leaves the grids empty.
    void Refresh();
    LoadSmetaSets *dataSets() const { return m_sets.get(); }

    QTabWidget *pcLoadSmeta;
    QWidget *tsLoadFile;
    QWidget *tsSmSmeta;
    QTableView *dbgrLoadSmeta, *dbgrLoadRes;
    QTableView *dbgrSmSmeta, *dbgrSmRes;
    QTableView *dbgrItog;

private:
    LoadSmetaInfoRec m_info;
    UserInteraction &m_ui;
    std::unique_ptr<LoadSmetaSets> m_sets;
};
