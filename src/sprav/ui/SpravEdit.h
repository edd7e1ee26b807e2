#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class UserInteraction;

// One edited field and its controls.
struct FieldRec
{
    QString Name;
    QLabel *lb = nullptr;
    QLineEdit *dbe = nullptr;   // the edit box of a plain field
    QComboBox *dblcb = nullptr; // the look-up combo box of a look-up field
    QPushButton *but = nullptr; // the date button of a date field
    DataSet *dSet = nullptr;    // the look-up dataset
    QString KeyField;
    QString ListField;
};

// A field of the editor with the handler of its date button.
class TMyField : public QObject
{
    Q_OBJECT

public:
    TMyField(const FieldRec &field, QObject *parent) : QObject(parent), Fl(field) {}

    // Lets the user pick a date in the calendar and writes it into the box as dd.mm.yyyy.
    void ButtonDateClick();

    FieldRec Fl;
};

// The record editor of the reference books: one row of controls per field of the dataset,
// built from the fields' definitions (label, edit box, look-up combo box, date button).
// The values reach the dataset's current row when "OK" is pressed; the caller posts.
class TfmSpravEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSpravEdit(UserInteraction &ui, QWidget *parent = nullptr);

    // The names of all fields of the dataset in field order, in the form given among fields
    // where a given name matches regardless of case.
    void SpPrepareEdit(DataSet *ds, const QStringList &fields);
    // Builds the controls of the prepared fields over the dataset's current row and shows the
    // editor modally.
    int SpShowModalEdit(const QString &caption, DataSet *ds);

    // Writes the changed values into the dataset's current row and closes with OK; a value
    // that is not one (a wrong date) is told and the editor stays open.
    void butOkClick();

    QScrollArea *sbFields;
    QWidget *pl1;
    QPushButton *butOk;
    QPushButton *butCancel;

    QStringList stField;
    int maxFields = -1;
    DataSet *tbEdit = nullptr;
    std::vector<TMyField *> ArrField;

private:
    void CreateTMyField(TMyField *fld, int Num);
    void writeValues();

    UserInteraction &m_ui;
    int m_editLeft = 0;
    QStringList m_shown; // each field's text as the editor showed it
};
