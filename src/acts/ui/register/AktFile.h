#pragma once

#include "acts/AktRegister.h"

#include <QDialog>

class QLineEdit;

// The dialog "Акт" of a ready-made acts database being registered: its key (read
// only), number, name and path.
class TfmAktFile : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAktFile(const AktStroykaRow &row, QWidget *parent = nullptr);

    // The row with the texts as edited.
    AktStroykaRow row() const;

    QLineEdit *edKod, *edNum, *edName, *edPath;

private:
    AktStroykaRow m_row;
};
