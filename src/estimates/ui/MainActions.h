#pragma once

class QAction;
class QMainWindow;

// The commands of the main window, each named as its component, and its menu bar.
// Commands of later parts are here with their captions; those parts connect to them.
struct MainActions
{
    // Makes the actions (owned by the window) and the menus "Файл" ... "Помощь".
    explicit MainActions(QMainWindow *window);

    QAction *actExit;
    QAction *actCreateNewSmeta, *actCreateNewObekt, *actCreateNewStroyka;
    QAction *actDeleteSmeta, *actDeleteObekt, *actDeleteStroyka;
    QAction *actLoadSmetaExcel, *actLoadSmetaKamdor, *actSmetaProcessing, *actSmSmetaView;
    QAction *actCreateAktStroyka;
    QAction *actOpenAktWork, *actCloseAktWork, *actAddAktStroyka, *actDeleteAktStroyka;
    QAction *actDogovorAktStroyka, *actIDataAktStroyka;
    QAction *actSpravOrgan, *actSpravDogovor, *actSpravYear, *catSpravMonth, *actSpravOpred, *actSpravItog;
    QAction *actConfig;
    QAction *actAbout;
};
