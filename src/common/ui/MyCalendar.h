#pragma once

#include <QDialog>

class QCalendarWidget;

// The dialog "Календарь": a month calendar with OK and "Отмена".
class TfmCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCalendar(QWidget *parent = nullptr);

    // Shows the dialog modally with its top-left corner at p; the caller reads the
    // calendar's selected date.
    int ShowCalendar(const QPoint &p);

    QCalendarWidget *MonthCalendar;
};
