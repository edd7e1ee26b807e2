#pragma once

#include <QObject>

class TfrmAktWork;

// The project of a workspace: its source data ("Исходные данные") and its contract
// ("Договор"), each edited in its dialog and saved on the project's register row.
class AktWorkProjectController : public QObject
{
    Q_OBJECT

public:
    explicit AktWorkProjectController(TfrmAktWork &work);

    void EditKoof();
    // "Договор": the project's contract chosen in its contract dialog and saved on its register row.
    void EditDogovor();

private:
    TfrmAktWork &m_work;
};
