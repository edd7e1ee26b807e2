#pragma once

#include <QStyledItemDelegate>

// A grid's editor stores only what the user gave: a typed value is stored on Enter
// and when the user leaves the cell (a click elsewhere, a move to another row or
// column); Enter also accepts the value the editor was opened with (an offered
// volume, say). An editor left without a key typed into it stores nothing, so the
// cell and the store behind it stay as they were; Escape drops what was typed.
class TypedValueDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};
