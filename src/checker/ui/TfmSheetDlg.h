#pragma once

#include <QDialog>

class RadioGroup;

namespace verdix {

// "Список закладок": the sheets of a workbook, one to choose.
class TfmSheetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSheetDlg(const QStringList &sheets, QWidget *parent = nullptr);

    // The sheet chosen with "Ок"; empty when the dialog was cancelled.
    static QString choose(const QStringList &sheets, QWidget *parent);

    RadioGroup *rgSheet;
};

} // namespace verdix
