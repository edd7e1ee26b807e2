#pragma once

#include <QWidget>

class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeView;
class TreeInfoPages;
struct SmetaActions;

// The page "Смета" of the main window: its toolbar, the construction tree on the left
// and, on the right, pcSmetaView with the information page "Инфо" and the open estimates.
class SmetaPage : public QWidget
{
    Q_OBJECT

public:
    SmetaPage(const SmetaActions &actions, QWidget *parent = nullptr);

    QToolBar *tbSmeta;
    QSplitter *spSmeta;
    QWidget *plTsSmetaStroyka;
    QTreeView *dbgrTreeSmeta;
    QTabWidget *pcSmetaView;
    QWidget *tsInfo;
    TreeInfoPages *pcTreeInfo;
};

// Gives the left widget of a two-part splitter the width, the right one the rest.
void setLeftWidth(QSplitter *splitter, int width);
