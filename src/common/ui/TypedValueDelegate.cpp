/*
 * Keeps a line-edit editor from writing to the model unless its text was changed or Enter was
 * pressed in it. The Enter mark is a dynamic property on the editor, set by the event filter.
 */
#include "common/ui/TypedValueDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

const char *const kAccepted = "acceptedByEnter";

} // namespace

void TypedValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    // Editors that are not line edits always write.
    if (line && !line->isModified() && !line->property(kAccepted).toBool())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool TypedValueDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The mark is set before the base filter handles the key, because the base filter then
        // commits the data and so calls setModelData.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            object->setProperty(kAccepted, true);
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
