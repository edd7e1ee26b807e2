/*
 * A modal dialog over one estimate's SM_SMETA rows. The dataset and grid are made on the first
 * ShowSmSmeta and kept after it. Each later show selects the estimate again, opens the set, runs
 * the dialog and then closes the set.
 */
#include "estimates/ui/SmSmetaView.h"

#include "store/DM.h"
#include "common/ui/DataGrid.h"
#include "estimates/SmetaViewSets.h"
#include "common/ErrorBoundary.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmSmSmetaView::TfmSmSmetaView(TfmDM &dm, UserInteraction &ui, QWidget *parent)
    : QDialog(parent), dbgSmSmeta(nullptr), m_dm(dm), m_ui(ui)
{
    setObjectName(QStringLiteral("fmSmSmetaView"));
    setWindowTitle(QStringLiteral("Смета"));
    resize(1000, 600);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("butClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}

TfmSmSmetaView::~TfmSmSmetaView()
{
    // The grid goes before the dataset it shows.
    delete dbgSmSmeta;
}

void TfmSmSmetaView::ShowSmSmeta(int iKodSmeta)
{
    // Without a store connection the dialog is not shown.
    if (!m_dm.ibdbSmeta())
        return;
    if (!m_ibSmSmeta) {
        // Made on first use: the store is connected after the window is created.
        m_ibSmSmeta = SmSmetaViewSet(*m_dm.ibdbSmeta());
        connect(m_ibSmSmeta.get(), &DataSet::errorOccurred, this, [this](const QString &message) { m_ui.error(message); });
        dbgSmSmeta = newDataGrid(QStringLiteral("dbgSmSmeta"), m_ibSmSmeta.get());
        fitRowsToText(dbgSmSmeta, m_ibSmSmeta.get(), QStringLiteral("NAME"), 400);
        // The grid goes at index 0, above the button box, and takes the extra height.
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, dbgSmSmeta, 1);
    }
    // When the select fails, the dialog is not shown.
    if (!guarded(m_ui, [&] { SelectSmSmetaView(*m_ibSmSmeta, iKodSmeta); }))
        return;
    dbgSmSmeta->setFocus();
    exec();
    // The set is closed after the dialog, so the next show reads fresh rows.
    m_ibSmSmeta->close();
}
