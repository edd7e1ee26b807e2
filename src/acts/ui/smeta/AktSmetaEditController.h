#pragma once

#include <QObject>

class TfrmAktSmeta;

// The lines of an estimate view: counting the estimate's totals, replacing a line's rate
// by one chosen in the normative base, and the editing of the lines asked for and ended.
class AktSmetaEditController : public QObject
{
    Q_OBJECT

public:
    explicit AktSmetaEditController(TfrmAktSmeta &view);

    void CountSmeta();
    void ReplaceRate();
    void EditSmeta(bool editable);

private:
    TfrmAktSmeta &m_view;
};
