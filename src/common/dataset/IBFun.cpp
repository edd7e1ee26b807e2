/*
 * Helpers that point a DataSet at a table with a generated select, then bind, order, locate or
 * reopen it, and wrap a post or delete in a store transaction. Every identifier that enters
 * generated SQL goes through db::checkedIdentifier, while values go as parameters. Field names and
 * values pair up by position.
 */
#include "common/dataset/IBFun.h"

#include "common/db/StoreTransaction.h"

namespace {

// Example: {"A", " B"} gives "A = ? AND B = ?".
QString whereClause(const QStringList &fieldNames)
{
    QStringList terms;
    for (const QString &f : fieldNames)
        terms << db::checkedIdentifier(f.trimmed()) + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

std::vector<db::Value> textValues(const QStringList &values)
{
    // Each text becomes one parameter, in the order of the field names.
    return {values.cbegin(), values.cend()};
}

QString selectFrom(const QString &table, const QStringList &fieldNames)
{
    QString sql = QStringLiteral("SELECT * FROM ") + db::checkedIdentifier(table);
    // With no field names there is no WHERE, so every row is selected.
    if (!fieldNames.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereClause(fieldNames);
    return sql;
}

} // namespace

void OpenByMaster(DataSet &dataSet, const QString &table, DataSet *master, const QStringList &paramNames,
                  const QStringList &fieldNames)
{
    dataSet.close();
    dataSet.setTable(table);
    dataSet.setSelect(selectFrom(table, fieldNames));
    // The master's paramNames fill the placeholders of fieldNames in order, so the two lists need
    // the same length.
    dataSet.setMaster(master, paramNames);
    dataSet.open();
}

bool SelectWhere(DataSet &dataSet, const QString &table, const QStringList &fieldNames, const QStringList &values)
{
    dataSet.close();
    dataSet.setTable(table);
    dataSet.setSelect(selectFrom(table, fieldNames), textValues(values));
    dataSet.open();
    return !dataSet.isEmpty();
}

db::Cursor QuerySelectWhere(db::Connection &connection, const QString &table, const QStringList &fieldNames,
                            const QStringList &values)
{
    return connection.query(selectFrom(table, fieldNames), textValues(values));
}

void AddOrderBy(DataSet &dataSet, const QString &fieldList)
{
    QStringList names;
    for (const QString &f : fieldList.split(u',', Qt::SkipEmptyParts))
        names << db::checkedIdentifier(f.trimmed());
    dataSet.close();
    // The ORDER BY is appended to the statement already set, keeping its parameters.
    dataSet.setSelect(dataSet.selectSql() + QStringLiteral(" ORDER BY ") + names.join(QStringLiteral(", ")),
                      dataSet.selectParams());
    dataSet.open();
}

void SelectAll(DataSet &dataSet, const QString &table)
{
    dataSet.close();
    // Detaches any master first, so open does not fill parameters from a master.
    dataSet.setMaster(nullptr, {});
    dataSet.setTable(table);
    dataSet.setSelect(selectFrom(table, {}));
    dataSet.open();
}

bool QueryLocateRecord(DataSet &dataSet, const QString &keyFields, const QStringList &values)
{
    // Key fields are separated by ";" and matched against the values by position.
    const auto row = dataSet.find(keyFields.split(u';'), values);
    if (!row)
        return false;
    dataSet.setCurrentRow(*row);
    return true;
}

bool LocateRecord(DataSet &dataSet, const QString &keyFields, const QStringList &values)
{
    if (!QueryLocateRecord(dataSet, keyFields, values))
        return false;
    // The located row is also re-read from the table by its KOD.
    dataSet.refreshCurrent();
    return true;
}

QString LookupValue(db::Connection &connection, const QString &table, const QString &keyField,
                    const QString &keyValue, const QString &resultField)
{
    db::Cursor c = connection.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                        .arg(db::checkedIdentifier(resultField), db::checkedIdentifier(table),
                                             db::checkedIdentifier(keyField)),
                                    {keyValue});
    return c.next() ? c.toString(0) : QString();
}

void ReopenKeepPosition(DataSet &dataSet)
{
    const int row = dataSet.currentRow();
    dataSet.close();
    dataSet.open();
    // Row 0 is already current after open. A row beyond the new end is ignored by setCurrentRow,
    // so it falls back to the last row: a dataset that was at row 5 and reopens with 3 rows ends
    // at row 2.
    if (row > 0) {
        dataSet.setCurrentRow(row);
        if (dataSet.currentRow() != row)
            dataSet.setCurrentRow(dataSet.recordCount() - 1);
    }
}

void PostAndCommit(DataSet &dataSet)
{
    // The transaction is committed only if post returns; an exception leaves it uncommitted.
    StoreTransaction transaction(*dataSet.connection());
    dataSet.post();
    transaction.commit();
}

void DeleteAndCommit(DataSet &dataSet)
{
    StoreTransaction transaction(*dataSet.connection());
    dataSet.deleteCurrent();
    transaction.commit();
}
