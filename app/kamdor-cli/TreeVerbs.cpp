/*
 * Implements the tree verbs of kamdor-cli: printing the construction tree, and creating or
 * deleting a stroyka, obekt or smeta. Each verb checks its positional arguments first and returns
 * 2 on a usage error before any store is opened. It then builds an OpenStore, which connects to
 * the working folder's stores, upgrades them and builds the tree. A null tree means the connection
 * failed, and the verb returns 1. The registrations at the end add each verb to the verb table
 * during static initialisation.
 */
#include "CliInteraction.h"
#include "acts/StoreUpgrades.h"
#include "estimates/ConstructionTree.h"
#include "store/DM.h"
#include "Verb.h"

namespace {

// The store of the working folder opened as the main window opens it, with its tree.
struct OpenStore
{
    // Declared before dm, so it is constructed first and dm is given a ready interaction; it is
    // built with whether --yes was given.
    CliInteraction ui;
    TfmDM dm{ui};
    // Stays null when ConnectIB fails; every verb tests it before using the store.
    std::unique_ptr<ConstructionTree> tree;

    explicit OpenStore(const CliArgs &args) : ui(args.has(QStringLiteral("--yes")))
    {
        if (!dm.ConnectIB(args.workDir()))
            return;
        upgradeStores(dm);
        tree = std::make_unique<ConstructionTree>(dm, ui);
        tree->open();
        tree->BuildSmetaTree();
    }
};

// Reads a whole integer key; text such as "12a" or an empty word fails, is reported on standard
// error, and the caller returns 2.
bool parseKey(const QString &text, int &kod)
{
    bool ok = false;
    kod = text.toInt(&ok);
    if (!ok)
        cliErr() << "Код должен быть целым числом: " << text << '\n';
    return ok;
}

int printTree(const CliArgs &args)
{
    OpenStore store(args);
    if (!store.tree)
        return 1;
    // One tab-separated line per node, in the order nodes() gives them.
    for (const SmetaTreeNode &n : store.tree->mtbSmetaTree().nodes())
        cliOut() << n.ID << '\t' << n.IDPARENT << '\t' << n.LEVEL << '\t' << n.KOD << '\t' << n.STATUS_NAME() << '\t'
                 << n.NAME << '\n';
    return 0;
}

// create-stroyka NAME, create-obekt NAME KOD_STROYKA, create-smeta NAME KOD_OBEKT.
int create(const CliArgs &args, TreeLevel level)
{
    // A stroyka takes only its name; an obekt or smeta also takes its parent's key, e.g.
    // create-obekt "Корпус 1" 7 is two positional words.
    const int expected = level == TreeLevel::Stroyka ? 1 : 2;
    // A blank or all-space name is refused as a usage error.
    if (args.positional().size() != expected || args.positional().front().trimmed().isEmpty()) {
        cliErr() << "Укажите наименование" << (expected == 2 ? " и код родителя" : "") << '\n';
        return 2;
    }
    int parent = 0;
    if (expected == 2 && !parseKey(args.positional().at(1), parent))
        return 2;
    OpenStore store(args);
    if (!store.tree)
        return 1;
    if (expected == 2) {
        // The parent level is the level one below in the enum's numeric order, so an obekt's
        // parent is looked up as a stroyka and a smeta's as an obekt.
        const TreeLevel parentLevel = TreeLevel(int(level) - 1);
        // The parent is checked before anything is created, so an unknown key prints the not-found
        // message and returns 1.
        if (!store.tree->mtbSmetaTree().find(parentLevel, parent).isValid()) {
            cliErr() << NotFoundText(parentLevel, parent) << '\n';
            return 1;
        }
    }
    // For a stroyka the parent key stays 0.
    if (!store.tree->beginCreate(level, TreeLevel(int(level) - 1), parent))
        return 1;
    // The name is the first positional word; the new key is printed alone on standard output.
    const int kod = store.tree->saveCreated(args.positional().front());
    cliOut() << kod << '\n';
    return 0;
}

// delete-stroyka KOD, delete-obekt KOD, delete-smeta KOD; --yes answers the question.
int remove(const CliArgs &args, TreeLevel level)
{
    int kod = 0;
    if (args.positional().size() != 1) {
        cliErr() << "Укажите код\n";
        return 2;
    }
    if (!parseKey(args.positional().front(), kod))
        return 2;
    OpenStore store(args);
    if (!store.tree)
        return 1;
    // Exit 0 only when deleteNode returns true, otherwise 1.
    return store.tree->deleteNode(level, kod) ? 0 : 1;
}

// The usage text is printed after the verb's name: argument words, three spaces, then the
// description.
const VerbRegistration treeVerb("tree", "   дерево строек: узел, родитель, уровень, код, статус, наименование", {},
                                printTree);
// None of the tree verbs declares value-less options; main still adds --yes to every verb's flags.
const VerbRegistration createStroyka("create-stroyka", "НАИМЕНОВАНИЕ   создать стройку, напечатать её код", {},
                                     [](const CliArgs &a) { return create(a, TreeLevel::Stroyka); });
const VerbRegistration createObekt("create-obekt", "НАИМЕНОВАНИЕ КОД_СТРОЙКИ   создать объект", {},
                                   [](const CliArgs &a) { return create(a, TreeLevel::Obekt); });
const VerbRegistration createSmeta("create-smeta", "НАИМЕНОВАНИЕ КОД_ОБЪЕКТА   создать смету", {},
                                   [](const CliArgs &a) { return create(a, TreeLevel::Smeta); });
const VerbRegistration deleteStroyka("delete-stroyka", "КОД [--yes]   удалить стройку с её объектами и сметами", {},
                                     [](const CliArgs &a) { return remove(a, TreeLevel::Stroyka); });
const VerbRegistration deleteObekt("delete-obekt", "КОД [--yes]   удалить объект с его сметами", {},
                                   [](const CliArgs &a) { return remove(a, TreeLevel::Obekt); });
const VerbRegistration deleteSmeta("delete-smeta", "КОД [--yes]   удалить смету со всеми её строками", {},
                                   [](const CliArgs &a) { return remove(a, TreeLevel::Smeta); });

} // namespace
