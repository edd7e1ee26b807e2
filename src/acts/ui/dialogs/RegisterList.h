#pragma once

#include <QDialog>
#include <initializer_list>

class DataSet;
class QTableView;
class QToolBar;
class QAction;
class RegisterRowDialog;
class UserInteraction;

// A register shown as a grid of some of its columns, with new, edit and delete on its
// tool bar and OK and "Отмена"; the row current when it closes is the one chosen.
class RegisterList : public QDialog
{
    Q_OBJECT

public:
    struct Texts
    {
        const char *objectName;
        const char *title;
        const char *newCaption;
        const char *deleteQuestion;
    };
    struct Column
    {
        const char *field;
        const char *caption;
    };
    RegisterList(const Texts &texts, DataSet &dataSet, std::initializer_list<Column> columns, RegisterRowDialog *editor,
                 UserInteraction &ui, QWidget *parent);

    // The key of the current row; 0 when there is none.
    int currentKod() const;

    QToolBar *tbRegister;
    QAction *actNew, *actEdit, *actDelete;
    QTableView *dbgRegister;

private:
    void newRow();
    void editRow();
    void deleteRow();
    void showCurrent();

    DataSet &m_dataSet;
    RegisterRowDialog *m_editor;
    UserInteraction &m_ui;
    QString m_deleteQuestion;
};
