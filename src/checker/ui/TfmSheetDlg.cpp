/*
 * Shows the sheet names as radio choices with OK and Cancel buttons, and choose() turns the
 * accepted pick into the sheet's name.
 */
#include "checker/ui/TfmSheetDlg.h"

#include "common/ui/OkCancelButtons.h"
#include "common/ui/RadioGroup.h"

#include <QVBoxLayout>

namespace verdix {

TfmSheetDlg::TfmSheetDlg(const QStringList &sheets, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rgSheet(new RadioGroup)
{
    setObjectName(QStringLiteral("fmSheetDlg"));
    setWindowTitle(QStringLiteral("Список закладок"));
    rgSheet->setObjectName(QStringLiteral("rgSheet"));
    rgSheet->setItems(sheets);
    // The first sheet is preselected, so OK without a click returns sheets[0].
    rgSheet->setItemIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgSheet);
    layout->addWidget(new OkCancelButtons(this));
}

QString TfmSheetDlg::choose(const QStringList &sheets, QWidget *parent)
{
    TfmSheetDlg dialog(sheets, parent);
    // A negative index, meaning no selection, is treated as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.rgSheet->itemIndex() < 0)
        return {};
    return sheets.at(dialog.rgSheet->itemIndex());
}

} // namespace verdix
