#pragma once

#include <QGroupBox>

class QButtonGroup;

// A framed group of radio buttons of which one is chosen, addressed by its index.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(const QString &title = {}, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    int count() const;
    // The chosen item, -1 when none is.
    int itemIndex() const;
    // Chooses an item; an index outside the items chooses none.
    void setItemIndex(int index);

private:
    QButtonGroup *m_buttons;
};
