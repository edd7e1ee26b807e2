#pragma once

#include <QObject>

class SpravDataSets;
class TfmSprav;
class UserInteraction;
struct MainActions;

// The menu "Справочники" of the main window: years, months, determinants and kinds of
// totals, each opened in the one reference-book window over its dataset of the store.
class SpravController : public QObject
{
    Q_OBJECT

public:
    SpravController(const MainActions &actions, SpravDataSets &books, UserInteraction &ui, QWidget *window);

    // The books can be opened only while the store is open.
    void setStoreOpen(bool open);
    TfmSprav *fmSprav() const { return m_fmSprav; }

private:
    const MainActions &m_actions;
    TfmSprav *m_fmSprav;
};
