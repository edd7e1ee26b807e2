#pragma once

#include "estimates/SmetaTree.h"

#include <QDialog>

class QLineEdit;

// The dialog "Стройка", "Объект" or "Смета" that names a new row of the tree.
class TfmTreeItemEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfmTreeItemEdit(TreeLevel level, QWidget *parent = nullptr);

    QString name() const;

    QLineEdit *edNum;  // hidden: a new row's number stays empty
    QLineEdit *edName;
};
