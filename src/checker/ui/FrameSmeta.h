#pragma once

#include "checker/SmetaCheck.h"

#include <QWidget>
#include <functional>

class GridFooter;
class QGroupBox;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class UserInteraction;

namespace verdix {

struct GlobalRec;
class CheckBaseModel;
class CheckMathModel;
class LoadModel;
class TfmDM;

// The checking frame of one estimate workbook: the sheet as read, the arithmetic
// check and the check against the normative base, each page with its export.
class TfrmSmeta : public QWidget
{
    Q_OBJECT

public:
    // Chooses a sheet among the workbook's; empty to cancel.
    using SheetChooser = std::function<QString(const QStringList &sheets)>;
    // Opens a written workbook with the program the desktop associates with it.
    using FileOpener = std::function<void(const QString &path)>;

    TfrmSmeta(const GlobalRec &settings, const TfmDM &dm, UserInteraction &ui, QWidget *parent = nullptr);

    // Reads the sheet the chooser picks into the page "Исходный файл". False when
    // the workbook cannot be read (told) or no sheet is chosen.
    bool OpenSmeta(const QString &stFile, const SheetChooser &chooseSheet);
    void setFileOpener(FileOpener opener) { m_openFile = std::move(opener); }

    const SmetaCheck &check() const { return m_check; }

    void butCheckFormulaClick();
    void butCheckBaseClick();
    void butFormulaToExcelClick();
    void butBaseToExcelClick();

    QToolButton *butCheckFormula;
    QToolButton *butCheckBase;
    QTabWidget *pcSmeta;
    QWidget *tsLoad;
    QWidget *tsCheckMath;
    QWidget *tsCheckBase;
    QTableView *dbgLoad;
    QTableView *dbgCheckMath;
    QTableView *dbgCheckBase;
    // The sums of "СУММА", "ПРОВЕРКА" and "РАЗНИЦА" (red) under their columns.
    GridFooter *ftCheckMath;
    QGroupBox *plInfo;
    QTextEdit *reInfo;

private:
    QWidget *mathPage();
    QWidget *basePage();
    void showPage(QWidget *page);
    void showInfo();

    const GlobalRec &m_settings;
    const TfmDM &m_dm;
    UserInteraction &m_ui;
    SmetaCheck m_check;
    LoadModel *m_load;
    CheckMathModel *m_math;
    CheckBaseModel *m_base;
    FileOpener m_openFile;
};

} // namespace verdix
