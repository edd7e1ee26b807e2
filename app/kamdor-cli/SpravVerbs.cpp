/*
 * Verbs over the reference books: print a book, add a row, and delete a row by key. Each verb
 * resolves the book from the first positional word through bookOf and exits 2 if it is unknown.
 * OpenBook then connects, upgrades the stores and opens the book's DataSet. A null ds after
 * construction means one of those steps failed and gives exit 1.
 */
#include "CliInteraction.h"
#include "Verb.h"

#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "acts/StoreUpgrades.h"
#include "sprav/SpravBooks.h"
#include "sprav/SpravCommands.h"
#include "sprav/SpravDataSets.h"
#include "store/DM.h"

namespace {

// The book named first among the words, over the store of the working folder.
struct OpenBook
{
    // ui is declared first, so it exists before dm and books, which are built with it. Its flag is
    // set from --yes in the constructor's initialiser list.
    CliInteraction ui;
    TfmDM dm{ui};
    SpravDataSets books{dm, ui};
    DataSet *ds = nullptr;

    explicit OpenBook(const CliArgs &args, const SpravBook &book) : ui(args.has(QStringLiteral("--yes")))
    {
        if (!dm.ConnectIB(args.workDir()))
            return;
        // If any of the three steps fails inside guarded, ds stays null.
        guarded(ui, [&] {
            upgradeStores(dm);
            books.open();
            ds = openSpravBook(book, books);
        });
    }
};

const SpravBook *bookOf(const CliArgs &args)
{
    const SpravBook *book = findSpravBook(args.positional().value(0));
    if (!book)
        cliErr() << "Укажите справочник: year, month, opred или itog\n";
    return book;
}

// sprav BOOK: a header line of the fields' labels, then the rows.
int printBook(const CliArgs &args)
{
    const SpravBook *book = bookOf(args);
    if (!book)
        return 2;
    OpenBook store(args, *book);
    if (!store.ds)
        return 1;
    DataSet &ds = *store.ds;
    QStringList header;
    // The header uses each field's display label. The rows use the model's cells by row and column
    // index.
    for (const QString &field : ds.fieldNames())
        header << ds.displayLabel(field);
    cliOut() << header.join(u'\t') << '\n';
    for (int row = 0; row < ds.recordCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ds.columnCount(); ++column)
            cells << ds.index(row, column).data().toString();
        cliOut() << cells.join(u'\t') << '\n';
    }
    return 0;
}

// sprav-add BOOK FIELD=VALUE...: prints the new row's key.
int addRow(const CliArgs &args)
{
    const SpravBook *book = bookOf(args);
    if (!book)
        return 2;
    std::vector<std::pair<QString, QString>> values;
    // Words after the book name are split at the first '=', so a value may itself contain '='. For
    // example, "NAME=a=b" gives field NAME and value "a=b".
    for (const QString &word : args.positional().mid(1)) {
        if (!word.contains(u'=')) {
            cliErr() << "Значение поля пишется как ПОЛЕ=ЗНАЧЕНИЕ: " << word << '\n';
            return 2;
        }
        values.emplace_back(word.section(u'=', 0, 0), word.section(u'=', 1));
    }
    OpenBook store(args, *book);
    if (!store.ds)
        return 1;
    int kod = 0;
    if (!guarded(store.ui, [&] { kod = addSpravRow(*store.ds, values); }))
        return 1;
    cliOut() << kod << '\n';
    return 0;
}

// sprav-delete BOOK KOD [--yes].
int deleteRow(const CliArgs &args)
{
    const SpravBook *book = bookOf(args);
    if (!book)
        return 2;
    bool ok = false;
    const int kod = args.positional().value(1).toInt(&ok);
    // The key must be a whole number and there must be exactly two positional words.
    if (!ok || args.positional().size() != 2) {
        cliErr() << "Укажите код записи\n";
        return 2;
    }
    OpenBook store(args, *book);
    if (!store.ds)
        return 1;
    bool deleted = false;
    // Exit 0 needs both a step that did not fail and a true result from deleteSpravRow.
    return guarded(store.ui, [&] { deleted = deleteSpravRow(*store.ds, kod, store.ui); }) && deleted ? 0 : 1;
}

const VerbRegistration spravVerb("sprav", "year|month|opred|itog   строки справочника, первая строка - заголовки", {},
                                 printBook);
const VerbRegistration spravAdd("sprav-add", "СПРАВОЧНИК ПОЛЕ=ЗНАЧЕНИЕ...   добавить запись, напечатать её код", {},
                                addRow);
const VerbRegistration spravDelete("sprav-delete", "СПРАВОЧНИК КОД [--yes]   удалить запись", {"--yes"}, deleteRow);

} // namespace
