#pragma once

#include <QDialogButtonBox>

class QDialog;
class QPushButton;

// The "Ок" (default) and "Отмена" buttons of a dialog, named butOk and butCancel,
// closing it with accept and reject.
class OkCancelButtons : public QDialogButtonBox
{
public:
    explicit OkCancelButtons(QDialog *dialog);

    QPushButton *butOk;
    QPushButton *butCancel;
};
