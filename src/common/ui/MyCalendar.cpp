#include "common/ui/MyCalendar.h"

#include "common/ui/OkCancelButtons.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmCalendar::TfmCalendar(QWidget *parent) : QDialog(parent), MonthCalendar(new QCalendarWidget)
{
    setObjectName(QStringLiteral("fmCalendar"));
    setWindowTitle(QStringLiteral("Календарь"));
    MonthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
    MonthCalendar->setGridVisible(true);
    auto *buttons = new OkCancelButtons(this);
    buttons->butOk->setText(QStringLiteral("OK"));
    // A double click on a day chooses it at once.
    connect(MonthCalendar, &QCalendarWidget::activated, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MonthCalendar);
    layout->addWidget(buttons);
}

int TfmCalendar::ShowCalendar(const QPoint &p)
{
    move(p);
    return exec();
}
