#pragma once

#include <QString>

class QWidget;

// Gives the check boxes and radio groups of a form the visibility and state stored for
// them in a control-state file: section = the form's object name, keys = the control's
// object name + ".Visible" (default true) and ".Checked" (default false) or ".ItemIndex"
// (default 0). The file is only read.
void RestoreControlStates(const QString &filePath, QWidget *form);
