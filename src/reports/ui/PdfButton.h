#pragma once

#include <QString>
#include <functional>

class QPushButton;
class UserInteraction;

// The "PDF" button beside a form's view button: enabled whenever the view button is,
// it writes the PDF of the form (what a user prints; LibreOffice makes it) and opens it.
QPushButton *MakePdfButton(QPushButton *viewButton, const QString &objectName, std::function<QString()> formPath,
                           UserInteraction &ui);
