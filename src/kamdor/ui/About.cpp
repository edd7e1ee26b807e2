/*
 * Builds the About dialog: the program name as a heading, the version and the program's purpose,
 * each centered in a column above a single OK button that accepts the dialog.
 */
#include "kamdor/ui/About.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmAbout::TfmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    auto *name = new QLabel(QStringLiteral("<h2>%1</h2>").arg(QLatin1String(kProgramName)));
    name->setObjectName(QStringLiteral("lbProgramName"));
    auto *version = new QLabel(QStringLiteral("Версия %1").arg(QLatin1String(kProgramVersion)));
    version->setObjectName(QStringLiteral("lbVersion"));
    auto *purpose = new QLabel(QStringLiteral("Сметы, акты выполненных работ и отчетные формы\nпроизводственно-технического отдела"));
    auto *buttons = new QDialogButtonBox;
    // addButton returns the created button, so it can be named in the same expression.
    buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("butOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    for (QLabel *l : {name, version, purpose}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    layout->addWidget(buttons);
}
