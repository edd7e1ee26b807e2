/*
 * Builds the organisation editor from tables that pair a column name with a caption. Each entry
 * becomes a line edit named "ed" plus the column name, limited to the column's length and stored
 * in m_edits under the column name. loadRow and storeRow only walk m_edits, so a column added to
 * one of the tables is read and written with no other change.
 */
#include "acts/ui/dialogs/Organ.h"

#include "acts/registers/OrganRegister.h"
#include "common/dataset/DataSet.h"
#include "common/ui/OkCancelButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct OrganEdit
{
    const char *field;
    const char *caption;
};

const OrganEdit kRekvizity[] = {
    {"RS", "Расчетный счет:"}, {"BANKNAME", "Банк:"},      {"MFO", "МФО:"},
    {"INN", "ИНН:"},           {"ADDRES", "Адрес:"},       {"TELEFON", "Телефон:"},
    {"OKONX", "ОКЭД:"},        {"NDS_INN", "Код плательщика НДС:"},
};
const OrganEdit kRukovod[] = {{"DOLJNRUKOVOD", "Должность руководителя:"}, {"RUKOVOD", "ФИО:"}};
const OrganEdit kBuhgalter[] = {{"BUHGALTER", "ФИО:"}};

// Finds the column's length in OrganFields by name; a column not listed there is limited to 255
// characters.
int lengthOf(const char *field)
{
    for (const RegisterField &f : OrganFields())
        if (qstrcmp(f.field, field) == 0)
            return f.length;
    return 255;
}

} // namespace

TfmOrgan::TfmOrgan(UserInteraction &ui, QWidget *parent) : RegisterRowDialog(ui, parent)
{
    setObjectName(QStringLiteral("fmOrgan"));
    setWindowTitle(QStringLiteral("Организация"));
    auto addEdit = [this](QFormLayout *form, const OrganEdit &e) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("ed") + QLatin1String(e.field));
        edit->setMaxLength(lengthOf(e.field));
        form->addRow(QString::fromUtf8(e.caption), edit);
        m_edits.insert(QLatin1String(e.field), edit);
    };
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    addEdit(top, {"NAME", "Наименование:"});
    // NAME was just inserted into m_edits by addEdit, so value finds its editor here and again in
    // showEvent.
    m_edits.value(QStringLiteral("NAME"))->setMinimumWidth(400);
    layout->addLayout(top);
    // Each group becomes a titled box with its own form, added under the name row in the table's
    // order.
    auto addGroup = [&](const char *title, std::span<const OrganEdit> edits) {
        auto *group = new QGroupBox(QString::fromUtf8(title));
        auto *form = new QFormLayout(group);
        for (const OrganEdit &e : edits)
            addEdit(form, e);
        layout->addWidget(group);
    };
    addGroup("Реквизиты", kRekvizity);
    addGroup("Руководитель", kRukovod);
    addGroup("Бухгалтер", kBuhgalter);
    layout->addWidget(new OkCancelButtons(this));
}

void TfmOrgan::showEvent(QShowEvent *event)
{
    RegisterRowDialog::showEvent(event);
    m_edits.value(QStringLiteral("NAME"))->setFocus();
}

void TfmOrgan::loadRow(const DataSet &dataSet)
{
    // Each editor gets its own column's value as text. The order of QHash iteration does not
    // matter because each edit is set independently.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        it.value()->setText(dataSet.field(it.key()).toString());
}

void TfmOrgan::storeRow(DataSet &dataSet) const
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        dataSet.setField(it.key(), it.value()->text());
}
