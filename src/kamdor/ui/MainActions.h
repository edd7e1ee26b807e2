#pragma once

#include "acts/ui/register/AktActions.h"
#include "estimates/ui/SmetaActions.h"

class QMainWindow;

// The commands of the main window, each named as its component, and its menu bar.
// Commands of later parts are here with their captions; those parts connect to them.
struct MainActions : SmetaActions, AktActions
{
    // Makes the actions (owned by the window) and the menus "Файл" ... "Помощь".
    explicit MainActions(QMainWindow *window);

    QAction *actExit;
    QAction *actSpravOrgan, *actSpravDogovor, *actSpravYear, *catSpravMonth, *actSpravOpred, *actSpravItog;
    QAction *actBackup, *actRestore, *actConfig;
    QAction *actAbout;
};
