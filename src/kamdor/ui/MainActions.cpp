/*
 * Builds every command of the main window from the table kActions and then the menu bar from
 * kMenus. Each row holds a pointer to a MainActions member, inherited ones included, so one loop
 * creates each QAction and stores it in its member. The menu loop then reads those same members
 * back, which is why every action must exist before the menus are built. A few commands get their
 * own settings after both tables are applied.
 */
#include "kamdor/ui/MainActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>

namespace {

// One command: the member that receives it, its object name, its menu caption (an ampersand marks
// the accelerator), the text for its tool and status tips, and an optional standard icon.
struct ActionText
{
    QAction *MainActions::*member;
    const char *name;
    const char *caption;
    const char *hint; // nullptr: the caption without its accelerator mark
    // SP_CustomBase marks a row without an icon: the constructor skips setIcon for it, so rows
    // that leave this field out get no icon.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
};

// nullptr member: a separator.
struct MenuText
{
    const char *title;
    std::initializer_list<QAction *MainActions::*> items;
};

using A = MainActions;

// Actions are created in this order. Every member that kMenus or the end of the constructor reads
// must have a row here, since those places use the member directly.
const ActionText kActions[] = {
    {&A::actExit, "actExit", "Выход", nullptr, QStyle::SP_DialogCloseButton},
    {&A::actCreateNewSmeta, "actCreateNewSmeta", "Создать новую смету", "создать новую смету", QStyle::SP_FileIcon},
    {&A::actCreateNewObekt, "actCreateNewObekt", "Создать новый объект", "Создать новый объект", QStyle::SP_DirIcon},
    {&A::actCreateNewStroyka, "actCreateNewStroyka", "Создать новую стройку", "Создать новую стройку",
     QStyle::SP_DriveHDIcon},
    {&A::actDeleteSmeta, "actDeleteSmeta", "Удалить Смету", nullptr, QStyle::SP_TrashIcon},
    {&A::actDeleteObekt, "actDeleteObekt", "Удалить Объект", nullptr},
    {&A::actDeleteStroyka, "actDeleteStroyka", "Удалить Стройку", nullptr},
    {&A::actLoadSmetaExcel, "actLoadSmetaExcel", "Загрузить Смету", "Загрузить файл", QStyle::SP_DialogOpenButton},
    {&A::actLoadSmetaKamdor, "actLoadSmetaKamdor", "Загрузить смету подготовленую для &Kamdor",
     "Загрузить смету подготовленую для Kamdor"},
    {&A::actSmetaProcessing, "actSmetaProcessing", "Обрабртать Смету", "Обработать смету", QStyle::SP_BrowserReload},
    {&A::actSmSmetaView, "actSmSmetaView", "Просмотреть Смету", "Просмотр", QStyle::SP_FileDialogContentsView},
    {&A::actCreateAktStroyka, "actCreateAktStroyka", "Отправить Стройку в Акты", "Отправить в акты",
     QStyle::SP_ArrowForward},
    {&A::actOpenAktWork, "actOpenAktWork", "Открыть Акт", "Открыть стройку", QStyle::SP_DirOpenIcon},
    {&A::actCloseAktWork, "actCloseAktWork", "Закрыть Акт", nullptr, QStyle::SP_DialogCloseButton},
    {&A::actAddAktStroyka, "actAddAktStroyka", "Добавить файл Акта", "Добавить готовый файл Акта"},
    {&A::actDeleteAktStroyka, "actDeleteAktStroyka", "УдалитьСтройку (Акт)", nullptr},
    {&A::actDogovorAktStroyka, "actDogovorAktStroyka", "Договор по стройке", nullptr,
     QStyle::SP_FileDialogDetailedView},
    {&A::actIDataAktStroyka, "actIDataAktStroyka", "Исходные данные", nullptr, QStyle::SP_FileDialogInfoView},
    {&A::actSpravOrgan, "actSpravOrgan", "Организации", nullptr},
    {&A::actSpravDogovor, "actSpravDogovor", "Договора", nullptr},
    {&A::actSpravYear, "actSpravYear", "Год", nullptr},
    {&A::catSpravMonth, "catSpravMonth", "Месяцы", nullptr},
    {&A::actSpravOpred, "actSpravOpred", "Определители", "Справочник определителей"},
    {&A::actSpravItog, "actSpravItog", "Итоги", nullptr},
    {&A::actBackup, "actBackup", "Резервная копия", "Резервная копия баз данных в SAVES", QStyle::SP_DriveFDIcon},
    {&A::actRestore, "actRestore", "Восстановить", "Восстановить базы данных из резервной копии"},
    {&A::actConfig, "actConfig", "Настройки", nullptr},
    {&A::actAbout, "actAbout", "О программе", nullptr, QStyle::SP_MessageBoxInformation},
};

// Menus go onto the bar left to right in this order, and their items run top to bottom.
const MenuText kMenus[] = {
    {"Файл", {&A::actExit}},
    {"Смета",
     {&A::actCreateNewSmeta, &A::actCreateNewObekt, &A::actCreateNewStroyka, nullptr, &A::actDeleteSmeta,
      &A::actDeleteObekt, &A::actDeleteStroyka, nullptr, &A::actLoadSmetaExcel, &A::actLoadSmetaKamdor,
      &A::actSmetaProcessing, &A::actSmSmetaView, nullptr, &A::actCreateAktStroyka}},
    {"Акт",
     {&A::actOpenAktWork, nullptr, &A::actCloseAktWork, nullptr, &A::actAddAktStroyka, &A::actDeleteAktStroyka, nullptr,
      &A::actDogovorAktStroyka, &A::actIDataAktStroyka}},
    {"Справочники",
     {&A::actSpravOrgan, &A::actSpravDogovor, nullptr, &A::actSpravYear, &A::catSpravMonth, &A::actSpravOpred,
      &A::actSpravItog}},
    {"Сервис", {&A::actBackup, &A::actRestore, nullptr, &A::actConfig}},
    {"Помощь", {&A::actAbout}},
};

} // namespace

MainActions::MainActions(QMainWindow *window)
{
    for (const ActionText &t : kActions) {
        // The window is the parent, so it owns and deletes each action; MainActions only keeps the
        // pointers.
        auto *action = new QAction(QString::fromUtf8(t.caption), window);
        action->setObjectName(QLatin1String(t.name));
        // Without a hint, the tips use iconText(), which Qt derives from the caption with its
        // ampersand removed; for actExit that is simply the caption.
        const QString hint = t.hint ? QString::fromUtf8(t.hint) : action->iconText();
        action->setToolTip(hint);
        action->setStatusTip(hint);
        if (t.icon != QStyle::SP_CustomBase)
            action->setIcon(window->style()->standardIcon(t.icon));
        this->*t.member = action;
    }
    for (const MenuText &m : kMenus) {
        QMenu *menu = window->menuBar()->addMenu(QString::fromUtf8(m.title));
        for (QAction *MainActions::*item : m.items) {
            if (item)
                menu->addAction(this->*item);
            else
                menu->addSeparator();
        }
    }
    // This is set after the tips were computed, so only the tool button's caption changes; the
    // menu keeps the full caption.
    actOpenAktWork->setIconText(QStringLiteral("Открыть стройку")); // its tool button's caption
    // These four start disabled, and nothing in this constructor enables them again.
    for (QAction *a : {actLoadSmetaExcel, actLoadSmetaKamdor, actSmetaProcessing, actSmSmetaView})
        a->setEnabled(false);
}
