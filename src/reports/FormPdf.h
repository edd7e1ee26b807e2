#pragma once

#include "common/AppError.h"

#include <QString>
#include <QStringList>
#include <functional>

class UserInteraction;

// The PDF of a written form: what a user prints. LibreOffice Calc makes it without a
// window, in a user profile of its own under the temporary folder (so it never meets
// a Calc the user has open), reading the form as a web page and applying the page
// set-up the form's markup gives (FormPageSetup).

// A signal (Ctrl+C, or one that closes the window) or the user stopped the conversion:
// LibreOffice and what it started are ended, no PDF is written, the forms stay.
class FormPdfStopped : public AppError
{
public:
    FormPdfStopped() : AppError(QStringLiteral("Создание PDF прервано, файл формы сохранен.")) {}
};

// The PDF beside a form: the same name with ".pdf".
QString FormPdfPath(const QString &form);

// Asked about ten times a second while a conversion waits for LibreOffice (the
// window lets its progress dialog work); false stops the conversion.
using KeepConverting = std::function<bool()>;

// Writes the PDF beside each form, all in one run of LibreOffice, and returns their
// paths. Throws AppError when LibreOffice is not installed (the message names the
// package) or a form could not be converted, FormPdfStopped when a signal or
// keepGoing stopped it; the forms themselves stay as they are.
QStringList WriteFormPdfs(const QStringList &forms, UserInteraction &ui, const KeepConverting &keepGoing = {});
