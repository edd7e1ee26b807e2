#pragma once

#include "acts/AktInfo.h"
#include "calc/TypesPTO.h"
#include "common/money/Money.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <vector>

class AktCalendar;
class AktSmetaEditController;
class AktSmetaSvodController;
class AktSvodModel;
class DataSet;
class QLabel;
class QTabWidget;
class QTableView;
class QToolButton;
class TfmDMBaseNorm;
class UserInteraction;
namespace db {
class Connection;
}

// The acts of one estimate: its lines with their resources, its materials, the comparative
// summary, M29 and a tab per act. The widgets and datasets are its own; what the
// estimate's lines and its summaries do lies in its two controllers.
class TfrmAktSmeta : public QWidget
{
public:
    static constexpr int MaxPages = 20;

    TfrmAktSmeta(const AktSmetaInfoRec &info, const AktCalendar &calendar, const TfmDMBaseNorm *base,
                 UserInteraction &ui, QWidget *parent = nullptr);
    ~TfrmAktSmeta() override;

    const AktSmetaInfoRec &aktSmetaInfo() const { return m_info; }
    const ExcelAktInfoRec &excelInfo() const { return m_excelInfo; }
    int ActiveAktMonthCount() const { return int(m_months.size()); }
    const std::vector<AktMonthInfoRec> &aktMonthInfos() const { return m_months; }

    // False, doing nothing, when the page control already has MaxPages pages.
    bool CreateAktMonthTabSheet(AktMonthInfoRec info);
    // How a written file is opened (the desktop's program by default).
    void setResultOpener(std::function<void(const QString &)> opener);
    // The year whose calendar months M29's columns show, over its grid.
    void showM29Year(int yearCode);
    const AktCalendar &calendar() const { return m_calendar; }
    const TfmDMBaseNorm *normBase() const { return m_base; }
    UserInteraction &ui() const { return m_ui; }

    DataSet *ibAktRab, *ibAktRes, *ibAktMat, *ibM29_1;
    AktSvodModel *mtbSvodRab;
    QLabel *lbObekt, *lbSmeta, *lbMatTip, *lbM29Year;
    QTabWidget *pcAktSmeta;
    QTableView *dbgrAktRab = nullptr;
    QToolButton *butEditSmeta = nullptr;

private:
    void InitAktInfo();
    void OpenIB();
    QWidget *smetaPage();
    QWidget *resursPage();
    QWidget *svodPage();
    QWidget *m29Page();
    void openMonthTabs();
    // The footer of a grid: the sum under its SUMMA column (blank when it cannot be read).
    QHash<int, QString> sumFooter(const DataSet *dataSet, const std::function<Money()> &sum);
    QToolButton *toolButton(const QString &name, const QString &caption, const QString &hint);

    AktSmetaInfoRec m_info;
    ExcelAktInfoRec m_excelInfo;
    const AktCalendar &m_calendar;
    const TfmDMBaseNorm *m_base;
    UserInteraction &m_ui;
    std::vector<AktMonthInfoRec> m_months;
    AktSmetaEditController *m_edit;
    AktSmetaSvodController *m_svod;
};
