#pragma once

#include <QDialog>

class AktCalendar;
class QComboBox;

// The month dialog "Новый месяц": a year and a month from the reference books; the
// caller presets and reads the two lists.
class TfmCreateAktMonth : public QDialog
{
    Q_OBJECT

public:
    // Fills "Год" and "Месяц" with the names of the reference books, in the calendar's order.
    explicit TfmCreateAktMonth(const AktCalendar &calendar, QWidget *parent = nullptr);

    QComboBox *cbYear;
    QComboBox *cbMonth;
};
