/*
 * Builds the settings dialog, whose one check box mirrors GlobalRec::RoundSumma. The flag is
 * changed and written only when OK is pressed; Cancel or closing the dialog leaves the settings
 * untouched.
 */
#include "checker/ui/Config.h"

#include "checker/GlobalRec.h"
#include "common/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace verdix {

TfmConfig::TfmConfig(GlobalRec &settings, QWidget *parent)
    : QDialog(parent), cbRoundSumma(new QCheckBox(QStringLiteral("Округлять итоги"))), m_settings(settings)
{
    setObjectName(QStringLiteral("fmConfig"));
    setWindowTitle(QStringLiteral("Параметры"));
    cbRoundSumma->setObjectName(QStringLiteral("cbRoundSumma"));
    cbRoundSumma->setChecked(settings.RoundSumma);
    auto *precision = new QGroupBox(QStringLiteral("Точность"));
    (new QVBoxLayout(precision))->addWidget(cbRoundSumma);
    auto *buttons = new OkCancelButtons(this);
    // OK is rerouted from accept to save(), so the setting is written before the dialog closes.
    // save() still calls accept() afterwards.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmConfig::save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(precision);
    layout->addWidget(buttons);
}

void TfmConfig::save()
{
    m_settings.RoundSumma = cbRoundSumma->isChecked();
    m_settings.writeRoundSumma();
    accept();
}

} // namespace verdix
