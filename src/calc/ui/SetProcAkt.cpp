/*
 * Builds the percent dialog, which offers a choice between all work lines and a custom position
 * range, two range edits and the percent edit. The rbCustom toggle enables or disables the range
 * group. When shown, the dialog centres itself on its parent window. accept keeps the dialog open
 * with an error message while the texts fail SetProcAktTextsValid.
 */
#include "calc/ui/SetProcAkt.h"

#include "calc/SetProcAkt.h"
#include "common/UserInteraction.h"
#include "common/ui/OkCancelButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLineEdit *newEdit(const char *name)
{
    auto *edit = new QLineEdit(QStringLiteral("0"));
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TfmSetProcAkt::TfmSetProcAkt(UserInteraction &ui, QWidget *parent)
    : QDialog(parent), rbAll(new QRadioButton(QStringLiteral("Ко всем работам"))),
      rbCustom(new QRadioButton(QStringLiteral("Выборочно"))), gbCustom(new QGroupBox(QStringLiteral("Выборочно"))),
      edPosBegin(newEdit("edPosBegin")), edPosEnd(newEdit("edPosEnd")), edProc(newEdit("edProc")), m_ui(ui)
{
    setObjectName(QStringLiteral("fmSetProcAkt"));
    setWindowTitle(QStringLiteral("Проставить процент"));
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbCustom->setObjectName(QStringLiteral("rbCustom"));
    gbCustom->setObjectName(QStringLiteral("gbCustom"));

    auto *gbWhere = new QGroupBox(QStringLiteral("К работам по смете"));
    auto *where = new QVBoxLayout(gbWhere);
    where->addWidget(rbAll);
    where->addWidget(rbCustom);

    auto *range = new QFormLayout(gbCustom);
    range->addRow(QStringLiteral("С позиции сметы:"), edPosBegin);
    range->addRow(QStringLiteral("по позицию:"), edPosEnd);

    auto *gbProc = new QGroupBox(QStringLiteral("Процент"));
    auto *proc = new QFormLayout(gbProc);
    proc->addRow(QStringLiteral("Процент от сметного объема работ"), edProc);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbWhere);
    layout->addWidget(gbCustom);
    layout->addWidget(gbProc);
    layout->addWidget(new OkCancelButtons(this));
    // SetFixedSize together with the fixed-size window hint keeps the dialog at its layout's size,
    // so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(rbCustom, &QRadioButton::toggled, this, &TfmSetProcAkt::customChosen);
    // If rbCustom was never checked, checking rbAll need not emit rbCustom's toggled signal.
    // customChosen(false) is therefore called directly, so the range starts disabled.
    rbAll->setChecked(true);
    customChosen(false);
}

void TfmSetProcAkt::customChosen(bool custom)
{
    gbCustom->setEnabled(custom);
    edPosBegin->setEnabled(custom);
    edPosEnd->setEnabled(custom);
}

void TfmSetProcAkt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs after QDialog::showEvent, so rect() already has the dialog's size when it is
    // centred on the parent's top-level window.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    // Focus is set on a later turn of the event loop, after the show has been handled, so the
    // percent edit gets it.
    QTimer::singleShot(0, edProc, [this] { edProc->setFocus(); });
}

void TfmSetProcAkt::accept()
{
    if (!SetProcAktTextsValid(edPosBegin->text(), edPosEnd->text(), edProc->text())) {
        m_ui.error(QStringLiteral("Ошибка данных."));
        // Returning without QDialog::accept leaves the dialog open with its texts, so the user can
        // correct them.
        return;
    }
    QDialog::accept();
}
