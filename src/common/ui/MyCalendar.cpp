/*
 * Wraps a Monday-first QCalendarWidget in a dialog where activating a date (double click or Enter)
 * accepts it as OK does. ShowCalendar moves it to p before exec and returns exec's result.
 */
#include "common/ui/MyCalendar.h"

#include "common/ui/OkCancelButtons.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TfmCalendar::TfmCalendar(QWidget *parent) : QDialog(parent), MonthCalendar(new QCalendarWidget)
{
    setObjectName(QStringLiteral("fmCalendar"));
    setWindowTitle(QStringLiteral("Календарь"));
    MonthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
    MonthCalendar->setFirstDayOfWeek(Qt::Monday);
    connect(MonthCalendar, &QCalendarWidget::activated, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MonthCalendar);
    layout->addWidget(new OkCancelButtons(this));
}

int TfmCalendar::ShowCalendar(const QPoint &p)
{
    move(p);
    return exec();
}
