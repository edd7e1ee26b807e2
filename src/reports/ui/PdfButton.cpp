/*
 * Builds the PDF button beside a form's view button. An event filter owned by the PDF button
 * copies the view button's enabled state to it. A click writes the form's PDF under a window-modal
 * progress dialog, whose Cancel is read through the keepGoing callback, and then opens the first
 * file written.
 */
#include "reports/ui/PdfButton.h"

#include "common/ErrorBoundary.h"
#include "reports/FormPdf.h"
#include "reports/ui/OpenResult.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Keeps the PDF button enabled exactly when its view button is.
class EnabledMirror : public QObject
{
public:
    // Parented to the PDF button, so the filter is deleted along with it.
    EnabledMirror(QPushButton *view, QPushButton *pdf) : QObject(pdf), m_pdf(pdf)
    {
        view->installEventFilter(this);
        pdf->setEnabled(view->isEnabled());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_pdf->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        // Returning false lets the view button still receive the event.
        return false;
    }

private:
    QPushButton *m_pdf;
};

} // namespace

QPushButton *MakePdfButton(QPushButton *viewButton, const QString &objectName, std::function<QString()> formPath,
                           UserInteraction &ui)
{
    auto *pdf = new QPushButton(QStringLiteral("PDF"));
    pdf->setObjectName(objectName);
    pdf->setToolTip(viewButton->toolTip().isEmpty() ? QStringLiteral("PDF для печати")
                                                    : viewButton->toolTip() + QStringLiteral(": PDF для печати"));
    new EnabledMirror(viewButton, pdf);
    QObject::connect(pdf, &QPushButton::clicked, pdf, [pdf, formPath = std::move(formPath), &ui] {
        QStringList written;
        // The button stays disabled while the PDF is written, so a click delivered by
        // processEvents cannot start a second run.
        pdf->setEnabled(false);
        QProgressDialog progress(QStringLiteral("Создание PDF..."), QStringLiteral("Отмена"), 0, 0, pdf->window());
        progress.setObjectName(QStringLiteral("fmPdfProgress"));
        progress.setWindowTitle(QStringLiteral("PDF"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.show();
        // This is passed to WriteFormPdfs as its stop check. It pumps events so the dialog paints
        // and takes a Cancel click, and it gives false once Cancel has been pressed.
        const auto keepGoing = [&progress] {
            QApplication::processEvents();
            return !progress.wasCanceled();
        };
        bool stopped = false;
        const bool made = guarded(ui, [&] {
            try {
                written = WriteFormPdfs({formPath()}, ui, keepGoing);
            } catch (const FormPdfStopped &e) {
                stopped = true;
                ui.status(e.message());
            }
        });
        progress.close();
        pdf->setEnabled(true);
        // Only the first PDF written is opened, and only after a run that raised no error and was
        // not stopped.
        if (made && !stopped && !written.isEmpty())
            OpenResultFile(written.first(), ui);
    });
    return pdf;
}
