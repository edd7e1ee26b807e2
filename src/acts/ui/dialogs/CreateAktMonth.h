#pragma once

#include <QDialog>

class DataSet;
class QComboBox;

// The month dialog "Новый месяц": a year and a month from the reference books; the
// caller presets and reads the two lists.
class TfmCreateAktMonth : public QDialog
{
    Q_OBJECT

public:
    // Fills "Год" from SP_YEAR (in KOD order) and "Месяц" from SP_MONTH (in the table's order).
    TfmCreateAktMonth(DataSet &ibSPYear, DataSet &ibSPMonth, QWidget *parent = nullptr);

    QComboBox *cbYear;
    QComboBox *cbMonth;
};
