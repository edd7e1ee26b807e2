#pragma once

#include "common/dataset/DataSet.h"

// The dataset routines every part of the programs uses to select rows by key,
// locate a row, save and delete. Field names are the program's own identifiers;
// values always travel as bound parameters.

// Reselects the dataset's rows from the table where each field equals its master field.
void OpenByMaster(DataSet &dataSet, const QString &table, DataSet *master, const QStringList &paramNames,
                  const QStringList &fieldNames);
// Reselects the rows where each field equals its value; true when there is at least one.
bool SelectWhere(DataSet &dataSet, const QString &table, const QStringList &fieldNames, const QStringList &values);
// The same as a plain query: a cursor over the rows.
db::Cursor QuerySelectWhere(db::Connection &connection, const QString &table, const QStringList &fieldNames,
                            const QStringList &values);
// Appends " ORDER BY" and the field list (names separated by commas) and reopens.
void AddOrderBy(DataSet &dataSet, const QString &fieldList);
void SelectAll(DataSet &dataSet, const QString &table);
// Moves to the first row whose key fields (names separated by ";") equal the values, without
// regard to case, and re-reads it; the cursor stays where it was when none matches.
bool LocateRecord(DataSet &dataSet, const QString &keyFields, const QStringList &values);
// The same without the re-read.
bool QueryLocateRecord(DataSet &dataSet, const QString &keyFields, const QStringList &values);
// The result field of the first row whose key field equals the value, as text; empty when none.
QString LookupValue(db::Connection &connection, const QString &table, const QString &keyField,
                    const QString &keyValue, const QString &resultField);
// Reopens the dataset and returns to the same record number.
void ReopenKeepPosition(DataSet &dataSet);
// The pending edit or the current row's deletion, each a command of its own.
void PostAndCommit(DataSet &dataSet);
void DeleteAndCommit(DataSet &dataSet);
