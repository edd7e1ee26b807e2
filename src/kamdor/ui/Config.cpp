/*
 * A settings dialog with one visible page, which holds the show-sections check box tied to
 * GlobalVarRec::FlagShowRazdel. LoadIniConfig and SaveIniConfig move the flag between the globals
 * and the working folder. Each time the dialog is shown, the check box is set from the flag.
 * accept copies the tick back and saves it, so Cancel leaves both the flag and the file untouched.
 */
#include "kamdor/ui/Config.h"
#include "common/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfmConfig::TfmConfig(GlobalVarRec &globals, QWidget *parent)
    : QDialog(parent), pcConfig(new QTabWidget(this)), cbShowRazdel(new QCheckBox(QStringLiteral("Показывать разделы"))),
      m_globals(globals)
{
    setObjectName(QStringLiteral("fmConfig"));
    setWindowTitle(QStringLiteral("Настройки"));
    pcConfig->setObjectName(QStringLiteral("pcConfig"));

    // The page "Excel" carries no settings yet and stays hidden.
    auto *tsExcel = new QWidget;
    tsExcel->setObjectName(QStringLiteral("tsExcel"));
    pcConfig->addTab(tsExcel, QStringLiteral("Excel"));
    // Index 0 is the "Excel" page added just above.
    pcConfig->setTabVisible(0, false);

    auto *tsRaschet = new QWidget;
    tsRaschet->setObjectName(QStringLiteral("tsRaschet"));
    cbShowRazdel->setObjectName(QStringLiteral("cbShowRazdel"));
    auto *page = new QVBoxLayout(tsRaschet);
    page->addWidget(cbShowRazdel);
    page->addStretch();
    pcConfig->addTab(tsRaschet, QStringLiteral("Расчет"));
    pcConfig->setCurrentWidget(tsRaschet);

    auto *buttons = new OkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcConfig);
    layout->addWidget(buttons);
    resize(360, 220);
}

void TfmConfig::LoadIniConfig()
{
    // The flag is read from the working folder kept in the globals.
    m_globals.FlagShowRazdel = ReadShowRazdel(m_globals.WorkingDir);
}

void TfmConfig::SaveIniConfig()
{
    WriteShowRazdel(m_globals.WorkingDir, m_globals.FlagShowRazdel);
}

void TfmConfig::showEvent(QShowEvent *event)
{
    // The stored setting wins over a tick preset by the control-state file.
    cbShowRazdel->setChecked(m_globals.FlagShowRazdel);
    QDialog::showEvent(event);
}

void TfmConfig::accept()
{
    // The flag is updated before saving, because SaveIniConfig writes the flag, not the check box.
    m_globals.FlagShowRazdel = cbShowRazdel->isChecked();
    SaveIniConfig();
    QDialog::accept();
}
