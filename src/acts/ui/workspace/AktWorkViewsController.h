#pragma once

#include "acts/AktInfo.h"

#include <QObject>
#include <QPointer>
#include <vector>

class TfrmAktWork;

// The estimate views of a workspace in its pcAkt: opening one or all of them, closing
// one or all, and deleting an estimate from the acts view.
class AktWorkViewsController : public QObject
{
    Q_OBJECT

public:
    explicit AktWorkViewsController(TfrmAktWork &work);

    // Opens a view of the estimate; false when pcAkt has no room left.
    bool CreateAktSmetaTabSheet(int iKodSmeta);
    int count() const { return int(m_views.size()); }
    const AktSmetaInfoRec &info(int i) const { return m_views[size_t(i)].info; }
    // Destroys every view without asking (they go before the connection they read).
    void destroyAll();

private:
    struct SmetaView
    {
        QPointer<QWidget> sheet;
        AktSmetaInfoRec info;
    };

    void OpenSmeta();
    void OpenAllSmeta();
    void CloseSmeta();
    void CloseAllSmeta();
    void DeleteSmeta();

    TfrmAktWork &m_work;
    std::vector<SmetaView> m_views;
};
