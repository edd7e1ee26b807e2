#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class RegisterDataSets;
class QWidget;
class TfmAktKoof;
class TfmAktStroykaEdit;
class TfmDM;
class TfmSPDogovor;
class TfmSPOrgan;
class UserInteraction;

// The main window's commands over the registers: the contract and the source data of the
// current project of the acts register, and the lists of organisations and contracts.
// The dialogs are made at their first use (the datasets exist once the store is open)
// and kept while the store stays open.
class AktRegisterDialogs : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction *actDogovorAktStroyka, *actIDataAktStroyka, *actSpravOrgan, *actSpravDogovor;
    };
    AktRegisterDialogs(const Actions &actions, TfmDM &dm, RegisterDataSets &registers, UserInteraction &ui,
                       QWidget *window);

    // "Договор по стройке": the contract dialog on the current register row; OK saves it.
    void DogovorAktStroyka();
    // "Исходные данные": the coefficients of the current register row; OK saves them.
    void IDataAktStroyka();
    void SpravOrgan();
    void SpravDogovor();

private:
    // The key of the current, saved register row; 0 when there is none.
    int currentAktStroyka() const;
    bool storeOpen() const;
    // Drops the dialogs made over datasets of an earlier opening of the store.
    void dropStaleDialogs();

    TfmDM &m_dm;
    RegisterDataSets &m_registers;
    UserInteraction &m_ui;
    QWidget *m_window;
    QPointer<TfmAktKoof> m_fmAktKoof;
    QPointer<TfmAktStroykaEdit> m_fmAktStroykaEdit;
    QPointer<TfmSPOrgan> m_fmSPOrgan;
    QPointer<TfmSPDogovor> m_fmSPDogovor;
    int m_dialogsGeneration = 0;
};
