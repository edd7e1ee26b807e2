#pragma once

class QAction;

// The commands of the page "Смета" (the construction tree and the estimate road);
// the main window makes them and puts them in its menus.
struct SmetaActions
{
    QAction *actCreateNewSmeta, *actCreateNewObekt, *actCreateNewStroyka;
    QAction *actDeleteSmeta, *actDeleteObekt, *actDeleteStroyka;
    QAction *actLoadSmetaExcel, *actLoadSmetaKamdor, *actSmetaProcessing, *actSmSmetaView;
    QAction *actCreateAktStroyka;
};
