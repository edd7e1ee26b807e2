#pragma once

#include <QDialog>

class QCheckBox;
struct GlobalRec;

namespace verdix {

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
