#pragma once

#include <QDialog>

inline constexpr const char *kProgramName = "Kamdor";
inline constexpr const char *kProgramVersion = "1.0";

// The About window: the program's name and version.
class TfmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAbout(QWidget *parent = nullptr);
};
