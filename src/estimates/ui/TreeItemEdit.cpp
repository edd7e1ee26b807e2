/*
 * A dialog that asks for the name of a new tree row. Its object name and title depend on the
 * level, and only the name field is shown, while the number edit stays hidden.
 */
#include "estimates/ui/TreeItemEdit.h"
#include "common/ui/OkCancelButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct LevelTexts
{
    const char *objectName;
    const char *title;
};

// Any level other than Obekt and Smeta gets the Stroyka texts.
LevelTexts textsOf(TreeLevel level)
{
    switch (level) {
    case TreeLevel::Obekt:
        return {"fmObekt", "Объект"};
    case TreeLevel::Smeta:
        return {"fmSmeta", "Смета"};
    default:
        return {"fmStroyka", "Стройка"};
    }
}

} // namespace

TfmTreeItemEdit::TfmTreeItemEdit(TreeLevel level, QWidget *parent)
    : QDialog(parent), edNum(new QLineEdit), edName(new QLineEdit)
{
    const LevelTexts texts = textsOf(level);
    setObjectName(QLatin1String(texts.objectName));
    setWindowTitle(QString::fromUtf8(texts.title));
    edNum->setObjectName(QStringLiteral("edNum"));
    edNum->setVisible(false);
    edName->setObjectName(QStringLiteral("edName"));
    // Names longer than 250 characters cannot be typed in.
    edName->setMaxLength(250);
    edName->setMinimumWidth(420);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование:"), edName);

    auto *buttons = new OkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(edNum);
    layout->addWidget(buttons);
}

QString TfmTreeItemEdit::name() const
{
    return edName->text();
}
