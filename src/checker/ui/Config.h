#pragma once

#include <QDialog>

class QCheckBox;

namespace verdix {

struct GlobalRec;
// "Параметры": "Округлять итоги", written to verdix.ini with "Ок".
class TfmConfig : public QDialog
{
    Q_OBJECT

public:
    TfmConfig(GlobalRec &settings, QWidget *parent = nullptr);

    QCheckBox *cbRoundSumma;

private:
    void save();

    GlobalRec &m_settings;
};

} // namespace verdix
