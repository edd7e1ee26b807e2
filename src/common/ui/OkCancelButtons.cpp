/*
 * Both buttons are made in the initializer list, so the pointers are set before the body runs.
 * Since accept is virtual, a dialog's own accept override is what runs.
 */
#include "common/ui/OkCancelButtons.h"

#include <QDialog>
#include <QPushButton>

OkCancelButtons::OkCancelButtons(QDialog *dialog)
    : butOk(addButton(QStringLiteral("Ок"), QDialogButtonBox::AcceptRole)),
      butCancel(addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole))
{
    butOk->setObjectName(QStringLiteral("butOk"));
    butOk->setDefault(true);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    connect(this, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(this, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}
