#pragma once

#include <QWidget>

class QProgressBar;

// The progress window of long loops: a small borderless window on top of its owner
// holding one bar that the caller advances one step per processed row.
class TfmProgress : public QWidget
{
    Q_OBJECT

public:
    explicit TfmProgress(QWidget *owner = nullptr);

    void ShowProgress(int maximum);
    void StepIt();
    void CloseProgress();

    QProgressBar *pBar;
};
