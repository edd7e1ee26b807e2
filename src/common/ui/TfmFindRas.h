#pragma once

#include "common/normbase/NormRecords.h"

#include <QDialog>
#include <optional>

class NormRateResourceModel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TfmDMBaseNorm;
class UserInteraction;

// "Поиск расценки": finds a rate of the normative base by its exact basis code and
// shows its text and resources. After "Ok" the caller takes the rate and its
// resources from chosenRate() and chosenResources(). "Ok" is offered only while a
// found rate is shown, so that an unsuccessful search cannot hand back some other rate.
class TfmFindRas : public QDialog
{
    Q_OBJECT

public:
    TfmFindRas(const TfmDMBaseNorm &base, UserInteraction &ui, QWidget *parent = nullptr);

    const std::optional<NormRate> &chosenRate() const { return m_rate; }
    std::vector<NormRateResource> chosenResources() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void butFindClick();
    void showRate(std::optional<NormRate> rate, std::vector<NormRateResource> resources);

    const TfmDMBaseNorm &m_base;
    UserInteraction &m_ui;
    QLineEdit *m_edKodE;
    QPlainTextEdit *m_mmNameP;
    NormRateResourceModel *m_resources;
    QPushButton *m_butOk;
    std::optional<NormRate> m_rate;
};
