#pragma once

#include "LoadSmetaSlots.h"

#include <QWidget>

class TfmDM;

// The tab of one open estimate, over the data module's store. For now it names the
// estimate it was opened for.
class TfrmLoadSmeta : public QWidget
{
    Q_OBJECT

public:
    TfrmLoadSmeta(const LoadSmetaInfoRec &info, TfmDM &dm, QWidget *parent = nullptr);

    const LoadSmetaInfoRec &info() const { return m_info; }

private:
    LoadSmetaInfoRec m_info;
};
