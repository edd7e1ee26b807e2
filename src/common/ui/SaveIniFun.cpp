/*
 * Reads the states of a form's check boxes and radio groups, at any depth, from the INI section
 * named after the form. The keys are each child's object name plus ".Visible", ".Checked" or
 * ".ItemIndex", and the defaults passed are visible, unchecked and item 0.
 */
#include "common/ui/SaveIniFun.h"

#include "common/IniFile.h"
#include "common/ui/RadioGroup.h"

#include <QCheckBox>

void RestoreControlStates(const QString &filePath, QWidget *form)
{
    const IniFile ini(filePath);
    const QString section = form->objectName();
    for (QCheckBox *box : form->findChildren<QCheckBox *>()) {
        const QString name = box->objectName();
        box->setVisible(ini.readBool(section, name + QStringLiteral(".Visible"), true));
        box->setChecked(ini.readBool(section, name + QStringLiteral(".Checked"), false));
    }
    for (RadioGroup *group : form->findChildren<RadioGroup *>()) {
        const QString name = group->objectName();
        group->setVisible(ini.readBool(section, name + QStringLiteral(".Visible"), true));
        group->setItemIndex(ini.readInteger(section, name + QStringLiteral(".ItemIndex"), 0));
    }
}
