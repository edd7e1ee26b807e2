/*
 * Runs the four form builders of an act one after another and records each one that throws as a
 * FormFailure. It then turns those records into a single message for the user.
 */
#include "reports/AllForms.h"

#include "common/ErrorBoundary.h"
#include "reports/F3Reports.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"

#include <QStringList>
#include <functional>

std::vector<FormFailure> CountAllForms(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                                       int kodAkt, const IDataType &koof, bool showRazdel)
{
    const std::pair<const char *, std::function<void()>> forms[] = {
        {"Ф5", [&] { CountF5(work, place, info, kodAkt, koof); }},
        {"Ф3", [&] { CountF3(work, place, info, kodAkt, koof, showRazdel); }},
        {"Справка по материалам", [&] { CountMat(work, place, info, kodAkt); }},
        {"Справка по механизмам", [&] { CountMex(work, place, info, kodAkt); }},
    };
    std::vector<FormFailure> failures;
    for (const auto &[form, count] : forms) {
        // Catching the error for each form separately lets the later forms still be made; only
        // exceptions derived from std::exception are caught.
        try {
            count();
        } catch (const std::exception &e) {
            failures.push_back({QString::fromUtf8(form), userMessage(e)});
        }
    }
    return failures;
}

QString AllFormsMessage(const std::vector<FormFailure> &failures)
{
    if (failures.empty())
        return {};
    QStringList forms;
    bool oneReason = true;
    for (const FormFailure &f : failures) {
        forms << f.form;
        // Example: if Ф5 and Ф3 both fail with the same message, the result is the list line
        // followed by that message once. If their messages differ, each form gets its own "form:
        // message" line.
        oneReason = oneReason && f.message == failures.front().message;
    }
    QString text = QStringLiteral("Не записаны формы: %1.").arg(forms.join(QStringLiteral(", ")));
    if (oneReason)
        return text + u'\n' + failures.front().message;
    for (const FormFailure &f : failures)
        text += u'\n' + f.form + QStringLiteral(": ") + f.message;
    return text;
}
