#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class DataSet;
class SpravDataSets;

// One list of the reference database as the menu "Справочники" opens it.
struct SpravBook
{
    const char *name;    // the word naming it on the command line
    const char *caption; // the window's caption
    DataSet *(SpravDataSets::*dataSet)() const;
    std::vector<std::pair<const char *, const char *>> labels; // display labels of its fields
};

// Years, months, determinants and kinds of totals.
const std::vector<SpravBook> &spravBooks();
const SpravBook *findSpravBook(const QString &name);
// The book's dataset of the store, its fields labelled and its rows read again (others may
// have changed them). nullptr while the store is not open.
DataSet *openSpravBook(const SpravBook &book, SpravDataSets &books);
