#pragma once

#include "store/GlobalVar.h"

#include <QDialog>

class QCheckBox;
class QTabWidget;

// The settings dialog "Настройки": whether the F3 act lists an estimate's sections.
class TfmConfig : public QDialog
{
    Q_OBJECT

public:
    TfmConfig(GlobalVarRec &globals, QWidget *parent = nullptr);

    // FlagShowRazdel from kamdor.ini, and back.
    void LoadIniConfig();
    void SaveIniConfig();

    QTabWidget *pcConfig;
    QCheckBox *cbShowRazdel;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    GlobalVarRec &m_globals;
};
