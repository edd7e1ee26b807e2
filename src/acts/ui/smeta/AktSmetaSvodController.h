#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TfrmAktSmeta;

// The summaries of an estimate view: the comparative summary (columns at once, rows on
// request) and its workbook, and the M29 rows filled from the acts.
class AktSmetaSvodController : public QObject
{
    Q_OBJECT

public:
    explicit AktSmetaSvodController(TfrmAktSmeta &view);

    void CreateAktSvod(bool withRows);
    void FillM29();
    // "Отправить в файл": the summary's workbook, then opened by the opener.
    void SendSvodToFile();
    // How a written file is opened (the desktop's program by default).
    void setResultOpener(std::function<void(const QString &)> opener) { m_opener = std::move(opener); }

private:
    TfrmAktSmeta &m_view;
    std::function<void(const QString &)> m_opener;
};
