#pragma once

#include <QDialog>

class QCalendarWidget;
class QPoint;

// The dialog "Календарь": a month calendar with the buttons OK and "Отмена".
class TfmCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCalendar(QWidget *parent = nullptr);

    // Shows the dialog modally with its top-left corner at the screen point; the chosen
    // date is then the calendar's selected date.
    int ShowCalendar(const QPoint &p);

    QCalendarWidget *MonthCalendar;
};
