/*
 * A modal dialog that looks up one rate of a normative base by the code typed into it and shows
 * the rate's name text and resources in a read-only grid. The Find button or Enter in the code
 * field runs butFindClick, which asks the base for the rate and, only when it is found, for its
 * resources. Every outcome goes through showRate: a hit, no hit or a base error. showRate sets the
 * kept rate, the name text, the resource model and Ok's enabled state together. The caller reads
 * chosenRate and chosenResources after the dialog returns.
 */
#include "common/ui/TfmFindRas.h"

#include "common/UserInteraction.h"
#include "common/normbase/NormBaseError.h"
#include "common/normbase/NormRateResourceModel.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/ui/ColumnFit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmFindRas::TfmFindRas(const TfmDMBaseNorm &base, UserInteraction &ui, QWidget *parent)
    : QDialog(parent)
    , m_base(base)
    , m_ui(ui)
    , m_edKodE(new QLineEdit)
    , m_mmNameP(new QPlainTextEdit)
    , m_resources(new NormRateResourceModel(this))
    , m_butOk(new QPushButton(QStringLiteral("Ok")))
{
    setObjectName(QStringLiteral("fmFindRas"));
    setWindowTitle(QStringLiteral("Поиск расценки"));
    setModal(true);
    resize(760, 520);

    auto *gbKodE = new QGroupBox(QStringLiteral("Обоснование"));
    gbKodE->setObjectName(QStringLiteral("gbKodE"));
    auto *lbKodE = new QLabel(QStringLiteral("Введите обоснование"));
    lbKodE->setBuddy(m_edKodE);
    m_edKodE->setObjectName(QStringLiteral("edKodE"));
    auto *butFind = new QPushButton(QStringLiteral("Искать"));
    butFind->setObjectName(QStringLiteral("butFind"));
    auto *kodRow = new QHBoxLayout(gbKodE);
    kodRow->addWidget(lbKodE);
    kodRow->addWidget(m_edKodE, 1);
    kodRow->addWidget(butFind);

    auto *gbName = new QGroupBox(QStringLiteral("Наименование"));
    gbName->setObjectName(QStringLiteral("gbName"));
    m_mmNameP->setObjectName(QStringLiteral("mmNameP"));
    m_mmNameP->setReadOnly(true);
    (new QVBoxLayout(gbName))->addWidget(m_mmNameP);

    auto *gbRes = new QGroupBox(QStringLiteral("Ресурсы"));
    gbRes->setObjectName(QStringLiteral("gbRes"));
    auto *dbgRes = new QTableView;
    dbgRes->setObjectName(QStringLiteral("dbgRes"));
    dbgRes->setModel(m_resources);
    // The grid only displays; a click selects a whole resource row.
    dbgRes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgRes->setSelectionBehavior(QAbstractItemView::SelectRows);
    fitColumns(dbgRes);
    (new QVBoxLayout(gbRes))->addWidget(dbgRes);

    m_butOk->setObjectName(QStringLiteral("butOk"));
    auto *butCancel = new QPushButton(QStringLiteral("Отмена"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_butOk);
    buttons->addWidget(butCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbKodE);
    layout->addWidget(gbName, 1);
    layout->addWidget(gbRes, 2);
    layout->addLayout(buttons);

    // Find, not Ok, is the default button, so Enter does not accept the dialog.
    butFind->setDefault(true);
    connect(butFind, &QPushButton::clicked, this, &TfmFindRas::butFindClick);
    connect(m_edKodE, &QLineEdit::returnPressed, this, &TfmFindRas::butFindClick);
    connect(m_butOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog starts empty, with Ok disabled until a rate is found.
    showRate(std::nullopt, {});
}

std::vector<NormRateResource> TfmFindRas::chosenResources() const
{
    return m_resources->resources();
}

void TfmFindRas::showEvent(QShowEvent *event)
{
    // Every showing starts from an empty result, so a rate found during an earlier use is never
    // offered; the typed code is kept.
    showRate(std::nullopt, {});
    QDialog::showEvent(event);
}

// The code is looked up exactly as typed: the base's codes are exact keys.
void TfmFindRas::butFindClick()
{
    const QString code = m_edKodE->text();
    try {
        std::optional<NormRate> rate = m_base.findRate(code);
        // Resources are fetched only for a found rate. An unknown code yields no rate and an empty
        // list, which disables Ok.
        std::vector<NormRateResource> resources = rate ? m_base.rateResources(code) : std::vector<NormRateResource>{};
        showRate(std::move(rate), std::move(resources));
    } catch (const NormBaseError &e) {
        // The previous result is cleared before the error is reported, so Ok cannot return a rate
        // from an earlier search.
        showRate(std::nullopt, {});
        m_ui.error(e.message());
    }
}

void TfmFindRas::showRate(std::optional<NormRate> rate, std::vector<NormRateResource> resources)
{
    m_rate = std::move(rate);
    m_mmNameP->setPlainText(m_rate ? m_rate->NameP : QString());
    m_resources->setResources(std::move(resources));
    // Ok follows m_rate on every call, so an enabled Ok always means chosenRate holds a value.
    m_butOk->setEnabled(m_rate.has_value());
}
