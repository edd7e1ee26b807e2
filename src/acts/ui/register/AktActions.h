#pragma once

class QAction;

// The commands of the page "Акт" (the register of projects sent to acts and their
// workspaces); the main window makes them and puts them in its menus.
struct AktActions
{
    QAction *actOpenAktWork, *actCloseAktWork, *actAddAktStroyka, *actDeleteAktStroyka;
    QAction *actDogovorAktStroyka, *actIDataAktStroyka;
};
