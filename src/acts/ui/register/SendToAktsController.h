#pragma once

#include <QObject>
#include <functional>
#include <memory>

class AktStroykaQuestion;
class QAction;
class TfmDM;
class UserInteraction;

// "Отправить Стройку в Акты" in the main window: sends the project current in the
// construction tree and shows its new register row on the page "Акт".
class SendToAktsController : public QObject
{
    Q_OBJECT

public:
    struct Context
    {
        QAction *actCreateAktStroyka;
        TfmDM &dm;
        UserInteraction &ui;
        QString workDir;
        std::function<int()> currentStroyka; // the key of the tree's current project, 0 when none
        std::function<void()> showRegister;  // brings the page "Акт" forward
    };

    explicit SendToAktsController(Context context, QObject *parent = nullptr);
    ~SendToAktsController() override;

    // The contract dialog asked on the new register row; until one is set, none is chosen.
    void setContractQuestion(std::unique_ptr<AktStroykaQuestion> question);

    void send();

private:
    Context m_c;
    std::unique_ptr<AktStroykaQuestion> m_contract;
};
