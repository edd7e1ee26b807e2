/*
 * Holds the fixed table of reference books. It opens one by calling the book's member-function
 * pointer on a SpravDataSets and labelling its fields.
 */
#include "sprav/SpravBooks.h"

#include "common/dataset/DataSet.h"
#include "sprav/SpravDataSets.h"

const std::vector<SpravBook> &spravBooks()
{
    static const std::vector<SpravBook> books = {
        {"year", "Год", &SpravDataSets::ibSPYear, {{"KOD", "Код"}, {"NAME", "Год"}}},
        {"month", "Месяц", &SpravDataSets::ibSPMonth, {{"KOD", "Код"}, {"NAME", "Месяц"}}},
        {"opred", "Определители", &SpravDataSets::ibSPOpred, {}},
        {"itog", "Итоги", &SpravDataSets::ibSPItog, {}},
    };
    return books;
}

const SpravBook *findSpravBook(const QString &name)
{
    // Names match case-insensitively, and the first match is returned.
    for (const SpravBook &book : spravBooks())
        if (name.compare(QLatin1String(book.name), Qt::CaseInsensitive) == 0)
            return &book;
    return nullptr;
}

DataSet *openSpravBook(const SpravBook &book, SpravDataSets &books)
{
    // The book's getter is called through its member pointer on books. It gives nullptr while
    // books is closed, and then nothing is labelled or opened.
    DataSet *ds = (books.*book.dataSet)();
    if (!ds)
        return nullptr;
    for (const auto &[field, label] : book.labels)
        ds->setCaption(QLatin1String(field), QString::fromUtf8(label));
    ds->open();
    return ds;
}
