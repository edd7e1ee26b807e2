#pragma once

#include <QString>
#include <utility>
#include <vector>

class DataSet;
class UserInteraction;

// Changes of a reference book, each committed when it is made.

// Posts the pending row and commits it. A row the server refuses (a duplicate key, a row
// another user is changing) is given up, so the list stays as it was, and the error goes on.
void postOrGiveUp(DataSet &ds);
// Asks "Удалить запись?" and deletes the current row; false when not confirmed.
bool askAndDelete(DataSet &ds, UserInteraction &ui);

// Adds a row with the given field texts (an empty text is no value), its key drawn from the
// generator; returns the key.
int addSpravRow(DataSet &ds, const std::vector<std::pair<QString, QString>> &values);
// Deletes the row of the key as askAndDelete does.
bool deleteSpravRow(DataSet &ds, int kod, UserInteraction &ui);
