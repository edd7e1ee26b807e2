#pragma once

#include <QObject>
#include <QString>

class AktWorkTabs;
class QTabWidget;
class TfmDM;
class TfmDMBaseNorm;
class UserInteraction;
struct AktActions;

// The register commands of the page "Акт": "Добавить файл Акта", "УдалитьСтройку (Акт)"
// and "Открыть Акт" (a workspace page for the current register row).
class AktRegisterController : public QObject
{
    Q_OBJECT

public:
    AktRegisterController(const AktActions &actions, TfmDM &dm, UserInteraction &ui, QTabWidget *pcMain,
                          AktWorkTabs &workTabs, QString workDir, QObject *parent = nullptr);

    // The normative base the estimate views replace rates from (nullptr: none).
    void setNormBase(const TfmDMBaseNorm *base) { m_normBase = base; }

    void addAktFile();
    void deleteAktStroyka();
    // Opens the current row's workspace while the main page control has at most four pages.
    void openAktWork();

private:
    TfmDM &m_dm;
    UserInteraction &m_ui;
    QTabWidget *m_pcMain;
    AktWorkTabs &m_workTabs;
    QString m_workDir; // its kamdor.ini names the account of the projects' files
    const TfmDMBaseNorm *m_normBase = nullptr;
};
