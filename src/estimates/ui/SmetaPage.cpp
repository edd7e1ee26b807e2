/*
 * Builds the estimates page: a toolbar filled from the shared actions in four groups split by
 * separators, and a horizontal splitter with the construction tree on the left and a tab widget on
 * the right whose first tab holds the information pages. The widgets are public members, so the
 * controllers that use them reach them directly. setLeftWidth sizes the two panes of such a
 * splitter.
 */
#include "estimates/ui/SmetaPage.h"

#include "common/ui/ColumnFit.h"
#include "estimates/ui/SmetaActions.h"
#include "estimates/ui/TreeInfoPages.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

SmetaPage::SmetaPage(const SmetaActions &a, QWidget *parent)
    : QWidget(parent), tbSmeta(new QToolBar), spSmeta(new QSplitter(Qt::Horizontal)), plTsSmetaStroyka(new QWidget),
      dbgrTreeSmeta(new QTreeView), pcSmetaView(new QTabWidget), tsInfo(new QWidget), pcTreeInfo(new TreeInfoPages)
{
    setObjectName(QStringLiteral("tsSmeta"));
    tbSmeta->setObjectName(QStringLiteral("tbSmeta"));
    for (QAction *action : {a.actCreateNewStroyka, a.actCreateNewObekt, a.actCreateNewSmeta})
        tbSmeta->addAction(action);
    tbSmeta->addSeparator();
    for (QAction *action : {a.actDeleteStroyka, a.actDeleteObekt, a.actDeleteSmeta})
        tbSmeta->addAction(action);
    tbSmeta->addSeparator();
    for (QAction *action : {a.actLoadSmetaExcel, a.actSmetaProcessing, a.actSmSmetaView})
        tbSmeta->addAction(action);
    tbSmeta->addSeparator();
    tbSmeta->addAction(a.actCreateAktStroyka);

    plTsSmetaStroyka->setObjectName(QStringLiteral("plTsSmetaStroyka"));
    dbgrTreeSmeta->setObjectName(QStringLiteral("dbgrTreeSmeta"));
    dbgrTreeSmeta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrTreeSmeta->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrTreeSmeta->setAllColumnsShowFocus(true);
    dbgrTreeSmeta->setUniformRowHeights(true);
    // Rows are read-only. Double click does not expand or collapse a node, which leaves the double
    // click free for the tree controller's open handler.
    dbgrTreeSmeta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrTreeSmeta->setExpandsOnDoubleClick(false);
    dbgrTreeSmeta->header()->setDefaultAlignment(Qt::AlignCenter);
    fitColumns(dbgrTreeSmeta);
    auto *left = new QVBoxLayout(plTsSmetaStroyka);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(dbgrTreeSmeta);

    pcSmetaView->setObjectName(QStringLiteral("pcSmetaView"));
    tsInfo->setObjectName(QStringLiteral("tsInfo"));
    auto *info = new QVBoxLayout(tsInfo);
    info->addWidget(pcTreeInfo);
    pcSmetaView->addTab(tsInfo, QStringLiteral("Инфо"));

    spSmeta->setObjectName(QStringLiteral("spSmeta"));
    // Neither pane can be dragged down to zero width.
    spSmeta->setChildrenCollapsible(false);
    spSmeta->addWidget(plTsSmetaStroyka);
    spSmeta->addWidget(pcSmetaView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbSmeta);
    // The stretch factor 1 gives the splitter all the extra height, while the toolbar keeps its
    // own height.
    layout->addWidget(spSmeta, 1);
}

void setLeftWidth(QSplitter *splitter, int width)
{
    // Example: a splitter 1000 wide with a handle of 5 and a width of 300 gets {300, 695}. A width
    // larger than the splitter leaves the right pane at 0 instead of a negative size.
    const int rest = splitter->width() - splitter->handleWidth() - width;
    splitter->setSizes({width, std::max(rest, 0)});
}
