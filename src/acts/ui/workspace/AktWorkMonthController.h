#pragma once

#include <QObject>

class TfrmAktWork;

// The months of a workspace: "Новый месяц" with its dialog and "Удалить месяц".
class AktWorkMonthController : public QObject
{
    Q_OBJECT

public:
    explicit AktWorkMonthController(TfrmAktWork &work);

    void NewMonth();
    void DeleteMonth();

private:
    TfrmAktWork &m_work;
};
