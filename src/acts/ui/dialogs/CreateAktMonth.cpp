#include "acts/ui/dialogs/CreateAktMonth.h"

#include "acts/AktCalendar.h"
#include "common/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

TfmCreateAktMonth::TfmCreateAktMonth(const AktCalendar &calendar, QWidget *parent)
    : QDialog(parent), cbYear(new QComboBox), cbMonth(new QComboBox)
{
    setObjectName(QStringLiteral("fmCreateAktMonth"));
    setWindowTitle(QStringLiteral("Новый месяц"));
    cbYear->setObjectName(QStringLiteral("cbYear"));
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    cbYear->addItems(calendar.yearNames());
    cbMonth->addItems(calendar.monthNames());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Год"), cbYear);
    form->addRow(QStringLiteral("Месяц"), cbMonth);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new OkCancelButtons(this));
}
