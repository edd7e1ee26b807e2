/*
 * Builds the "Новый месяц" dialog from two reference data sets. Each combo box lists its set's
 * NAME values with KOD as item data, so the caller reads the chosen key through currentData. The
 * OK and cancel buttons come from OkCancelButtons.
 */
#include "acts/ui/dialogs/CreateAktMonth.h"

#include "common/dataset/DataSet.h"
#include "common/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

// Adds one item per row in the data set's row order, with NAME as the text and KOD as int data. An
// empty data set leaves the box with no items and no current index.
void fillNames(QComboBox *box, DataSet &dataSet)
{
    for (int row = 0; row < dataSet.recordCount(); ++row)
        box->addItem(dataSet.value(row, QStringLiteral("NAME")).toString(),
                     dataSet.value(row, QStringLiteral("KOD")).toInt());
}

} // namespace

TfmCreateAktMonth::TfmCreateAktMonth(DataSet &ibSPYear, DataSet &ibSPMonth, QWidget *parent)
    : QDialog(parent), cbYear(new QComboBox), cbMonth(new QComboBox)
{
    setObjectName(QStringLiteral("fmCreateAktMonth"));
    setWindowTitle(QStringLiteral("Новый месяц"));
    cbYear->setObjectName(QStringLiteral("cbYear"));
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    fillNames(cbYear, ibSPYear);
    fillNames(cbMonth, ibSPMonth);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Год"), cbYear);
    form->addRow(QStringLiteral("Месяц"), cbMonth);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new OkCancelButtons(this));
}
