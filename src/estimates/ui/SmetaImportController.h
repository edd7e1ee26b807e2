#pragma once

#include <QObject>
#include <QString>
#include <optional>

class LoadSmetaTabs;
class SheetPreview;
class SmetaTreeController;
class TfmDM;
class TfmDMBaseNorm;
class TfmSmSmetaView;
class UserInteraction;
struct SmetaActions;
struct SmetaTreeNode;

// The estimate commands of the main window over the estimate selected in the tree:
// "Загрузить Смету", "Загрузить смету подготовленую для Kamdor", "Обрабртать Смету"
// and "Просмотреть Смету". A load or processing changes the estimate's node in memory
// and shows its rows again in its tab; processing works in the estimate's tab, opened
// when needed, and without one when pcSmetaView has no room for it.
class SmetaImportController : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        const SmetaActions &actions;
        TfmDM &dm;
        TfmDMBaseNorm &norm;
        UserInteraction &ui;
        SheetPreview &preview;
        SmetaTreeController &tree;
        LoadSmetaTabs &tabs;
        TfmSmSmetaView &smSmetaView;
    };

    SmetaImportController(const Parts &parts, const QString &workDir, QObject *parent);

    // Connects the normative base of the settings file unless it is connected; false
    // when it cannot be, telling why (or only writing it to the status bar when quiet).
    bool connectNormBase(bool quiet);

private:
    enum class Command { LoadExcel, LoadKamdor, Processing };
    void run(Command command);
    std::optional<int> execute(Command command, int kodSmeta);
    // Shows the estimate's new rows: in its tab, opened first when the command processed it.
    void showRows(const SmetaTreeNode &node, bool processed);
    void view();

    Parts m_parts;
    QString m_workDir;
};
