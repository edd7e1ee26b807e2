/*
 * Dialog showing a register row's key, number, name and path in line edits, with the key
 * read-only. row() returns a copy of the row passed to the constructor with only the number, name
 * and path replaced by the edited texts. The key and any other fields pass through unchanged.
 */
#include "acts/ui/register/AktFile.h"

#include "common/ui/OkCancelButtons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfmAktFile::TfmAktFile(const AktStroykaRow &row, QWidget *parent)
    : QDialog(parent), edKod(new QLineEdit(QString::number(row.KOD))), edNum(new QLineEdit(row.NUM)),
      edName(new QLineEdit(row.NAME)), edPath(new QLineEdit(row.BASE_FILE)), m_row(row)
{
    setObjectName(QStringLiteral("fmAktFile"));
    setWindowTitle(QStringLiteral("Акт"));
    // Pairs each edit with its object name and the most characters it accepts.
    const struct
    {
        QLineEdit *edit;
        const char *name;
        int length;
    } fields[] = {{edKod, "edKod", 10}, {edNum, "edNum", 10}, {edName, "edName", 250}, {edPath, "edPath", 250}};
    for (const auto &f : fields) {
        f.edit->setObjectName(QLatin1String(f.name));
        f.edit->setMaxLength(f.length);
    }
    edKod->setReadOnly(true);
    // Widens the dialog so long project names fit.
    edName->setMinimumWidth(420);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Код:"), edKod);
    form->addRow(QStringLiteral("Номер:"), edNum);
    form->addRow(QStringLiteral("Наименование:"), edName);
    form->addRow(QStringLiteral("Путь:"), edPath);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new OkCancelButtons(this));
}

AktStroykaRow TfmAktFile::row() const
{
    // Starts from the stored row so that fields the dialog does not show are kept as they were.
    AktStroykaRow row = m_row;
    row.NUM = edNum->text();
    row.NAME = edName->text();
    row.BASE_FILE = edPath->text();
    return row;
}
