#pragma once

#include <QObject>
#include <functional>

class TfmSetProcAkt;
class TfrmAktMonth;

// The lines of a month view: the resource panel that follows the current line (and
// reprices its work item when it closes after a price changed there), the volume
// commands, the carrying of prices and the counting marks of the material list.
class AktMonthLinesController : public QObject
{
    Q_OBJECT

public:
    explicit AktMonthLinesController(TfrmAktMonth &view);

    // Reads the lines again and shows the current one's resources.
    void reloadLines();
    // Enables the commands of the tab shown ("Акт" or "Ресурсы").
    void tabChanged(int index);

private:
    void lineChanged(int previous, int current);
    void closeResourcePanel(int row);
    void openResourcePanel(int row);
    void materialChanged();
    // Runs a command that changes many lines, then reads them again and returns to the row.
    void runOnLines(const std::function<void()> &command);

    void copyKolSmeta();
    void copyOstatok();
    void setOstatok();
    void setProc();
    void approvePrice();
    void recountAll();
    void priceToWorks();
    void setResourceCounted(bool counted);

    TfrmAktMonth &m_view;
    TfmSetProcAkt *m_procDialog;
    int m_panelRow = -1;
};
