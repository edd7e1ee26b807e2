#pragma once

#include "common/dataset/DataSet.h"

#include <memory>

class UserInteraction;

// An editable dataset over a table of a store: its key drawn from GEN_<table>_ID, its
// select statement given, and its errors (while a grid fetches or saves) told to the user.
std::unique_ptr<DataSet> makeStoreDataSet(db::Connection *connection, const QString &table, const QString &select,
                                          UserInteraction &ui);
