/*
 * Builds a store dataset whose key generator is named after the table, e.g. GEN_AKT_MAT_ID for
 * AKT_MAT.
 */
#include "store/StoreDataSet.h"

#include "common/UserInteraction.h"

std::unique_ptr<DataSet> makeStoreDataSet(db::Connection *connection, const QString &table, const QString &select,
                                          UserInteraction &ui)
{
    auto d = std::make_unique<DataSet>(connection, table, QStringLiteral("GEN_%1_ID").arg(table));
    d->setSelect(select);
    // ui is captured by reference, so it must outlive the dataset.
    QObject::connect(d.get(), &DataSet::errorOccurred, [&ui](const QString &message) { ui.error(message); });
    return d;
}
