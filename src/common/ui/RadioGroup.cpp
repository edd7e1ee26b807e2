/*
 * A group box whose radio buttons are registered in a QButtonGroup with the item's index as id, so
 * checkedId and button(index) translate directly between buttons and indexes.
 */
#include "common/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
}

void RadioGroup::setItems(const QStringList &items)
{
    // Old buttons are taken out of the group and deleted before the new ones get ids 0 to n-1, so
    // no id is shared.
    for (QAbstractButton *b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        m_buttons->addButton(b, int(i));
        layout()->addWidget(b);
    }
}

int RadioGroup::count() const
{
    return int(m_buttons->buttons().size());
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; lift that to clear the choice.
    m_buttons->setExclusive(false);
    for (QAbstractButton *b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}
