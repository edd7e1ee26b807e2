/*
 * A tool window with one bar. ShowProgress resets it and centres it over its owner, StepIt
 * advances it by one, and CloseProgress hides it for the next use.
 */
#include "common/ui/ProgressWin.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

TfmProgress::TfmProgress(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), pBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("fmProgress"));
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pBar);
    setFixedSize(294, 40);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(p);
    setAutoFillBackground(true);
}

void TfmProgress::ShowProgress(int maximum)
{
    pBar->setRange(0, maximum);
    pBar->setValue(0);
    if (QWidget *owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    show();
    repaint();
}

void TfmProgress::StepIt()
{
    // Repaints only when the whole percent changes. With maximum 1000, steps 1 to 9 stay at 0 %
    // and step 10 reaches 1 %, so there are about 100 repaints whatever the maximum. A maximum of
    // 0 never repaints, and steps past the maximum stay at it.
    const int before = pBar->maximum() > 0 ? pBar->value() * 100 / pBar->maximum() : 0;
    pBar->setValue(std::min(pBar->value() + 1, pBar->maximum()));
    // The loops do not return to the event loop: paint when the bar visibly moves.
    if (isVisible() && pBar->maximum() > 0 && pBar->value() * 100 / pBar->maximum() != before)
        pBar->repaint();
}

void TfmProgress::CloseProgress()
{
    hide();
}
