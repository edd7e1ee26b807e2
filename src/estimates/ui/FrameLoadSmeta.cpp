/*
 * Builds the tab of one estimate over its LoadSmetaSets. Two splitter pages, items over resources,
 * sit in a tab widget with the totals grid below them. Each dataset's errors go to the user
 * interaction. The processed grids view their sets through RedTextRows proxies. The rows are read
 * in the constructor, before the name columns are fitted.
 */
#include "estimates/ui/FrameLoadSmeta.h"

#include "estimates/LoadedSmetaStore.h"

#include "store/DM.h"
#include "common/ui/DataGrid.h"
#include "common/ui/RedTextRows.h"
#include "estimates/SmetaViewSets.h"
#include "common/ErrorBoundary.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kNameWidth = 300;

// A page of items over their resources.
QWidget *itemsPage(const QString &objectName, QTableView *items, QTableView *resources)
{
    // Items get three parts of the extra height and resources one, and neither pane can be
    // collapsed to nothing.
    auto *page = new QSplitter(Qt::Vertical);
    page->setObjectName(objectName);
    page->setChildrenCollapsible(false);
    page->addWidget(items);
    page->addWidget(resources);
    page->setStretchFactor(0, 3);
    page->setStretchFactor(1, 1);
    return page;
}

// The dataset's rows, red where the field is empty; owned by the grid that shows them.
RedTextRows *redRows(DataSet *dataSet, const char *field)
{
    // Processed items are red when TIP is empty, and processed resources when KODV is empty.
    auto *rows = new RedTextRows(QLatin1String(field));
    rows->setSourceModel(dataSet);
    return rows;
}

} // namespace

TfrmLoadSmeta::TfrmLoadSmeta(const LoadSmetaInfoRec &info, TfmDM &dm, UserInteraction &ui, QWidget *parent)
    : QWidget(parent), pcLoadSmeta(new QTabWidget), m_info(info), m_ui(ui),
      m_sets(std::make_unique<LoadSmetaSets>(*dm.ibdbSmeta(), info.iKodSmeta))
{
    setObjectName(QStringLiteral("frmLoadSmeta"));
    LoadSmetaSets &s = *m_sets;
    for (DataSet *set : {s.ibLoadSmeta.get(), s.ibLoadRes.get(), s.ibSmSmeta.get(), s.ibSmRes.get(), s.ibItogSmeta.get()})
        connect(set, &DataSet::errorOccurred, this, [this](const QString &message) { m_ui.error(message); });

    dbgrLoadSmeta = newDataGrid(QStringLiteral("dbgrLoadSmeta"), s.ibLoadSmeta.get());
    dbgrLoadRes = newDataGrid(QStringLiteral("dbgrLoadRes"), s.ibLoadRes.get());
    dbgrSmSmeta = newDataGrid(QStringLiteral("dbgrSmSmeta"), s.ibSmSmeta.get(), redRows(s.ibSmSmeta.get(), "TIP"));
    RedTextRows *resources = redRows(s.ibSmRes.get(), "KODV");
    // Resources whose KODR carries CutCodeMark are red as well.
    resources->setMarkedCode(QStringLiteral("KODR"), CutCodeMark);
    dbgrSmRes = newDataGrid(QStringLiteral("dbgrSmRes"), s.ibSmRes.get(), resources);
    // A resource without a determinant, or with a cut code, stays red even when it is selected.
    dbgrSmRes->setItemDelegate(new SelectedKeepsColourDelegate(dbgrSmRes));
    dbgrItog = newDataGrid(QStringLiteral("dbgrItog"), s.ibItogSmeta.get());
    // The totals grid is capped at 120 pixels, leaving the height to the pages.
    dbgrItog->setMaximumHeight(120);

    // The sets are read before the fitting below, so the fitting works on open sets that hold
    // their rows.
    Refresh();
    fitRowsToText(dbgrLoadSmeta, s.ibLoadSmeta.get(), QStringLiteral("Name_Rab"), kNameWidth);
    fitRowsToText(dbgrSmSmeta, s.ibSmSmeta.get(), QStringLiteral("Name_Rab"), kNameWidth);
    setColumnWidth(dbgrLoadRes->horizontalHeader(), s.ibLoadRes->fieldIndex(QStringLiteral("Name_Res")), kNameWidth);
    setColumnWidth(dbgrSmRes->horizontalHeader(), s.ibSmRes->fieldIndex(QStringLiteral("Name_Res")), kNameWidth);

    tsLoadFile = itemsPage(QStringLiteral("tsLoadFile"), dbgrLoadSmeta, dbgrLoadRes);
    tsSmSmeta = itemsPage(QStringLiteral("tsSmSmeta"), dbgrSmSmeta, dbgrSmRes);
    pcLoadSmeta->setObjectName(QStringLiteral("pcLoadSmeta"));
    pcLoadSmeta->addTab(tsLoadFile, QStringLiteral("Загруженный файл"));
    pcLoadSmeta->addTab(tsSmSmeta, QStringLiteral("Обработанный"));
    // The tab opens on the loaded page.
    pcLoadSmeta->setCurrentWidget(tsLoadFile);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcLoadSmeta, 1);
    layout->addWidget(dbgrItog);
}

TfrmLoadSmeta::~TfrmLoadSmeta()
{
    // The grids go before the datasets they show.
    delete pcLoadSmeta;
    // dbgrItog is not inside pcLoadSmeta, so it is deleted separately; m_sets is destroyed only
    // after this body ends.
    delete dbgrItog;
}

void TfrmLoadSmeta::Refresh()
{
    // When reading fails, every set is closed, so no grid keeps rows from a partial open.
    if (!guarded(m_ui, [&] { m_sets->open(); }))
        m_sets->close();
}
