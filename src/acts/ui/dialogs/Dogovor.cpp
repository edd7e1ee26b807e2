/*
 * Edits one contract row. RegisterRowDialog calls loadRow to fill the editors from the data set's
 * current row, calls checkEdits to reject a missing customer or contractor or a sum Money cannot
 * parse, and calls storeRow to write the editors back before saving. The customer and contractor
 * lists come from the organisation data set. Their "…" and "+" buttons open the one TfmOrgan
 * editor on that same data set, and after a saved change both lists are refilled.
 */
#include "acts/ui/dialogs/Dogovor.h"

#include "acts/ui/dialogs/Organ.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "common/money/Money.h"
#include "common/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The earliest date of the editors stands for a date not given.
const QDate kNoDate(1900, 1, 1);

// A date editor whose minimum is kNoDate. At its minimum QDateEdit shows the special value text, a
// single space, so a date not given looks blank instead of 01.01.1900.
QDateEdit *newDateEdit(const char *name)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QToolButton *newToolButton(const QString &name, const QString &text)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    return button;
}

// Turns the blank minimum back into a null QVariant, so a date left at kNoDate goes to the data
// set as no value, not as 1900-01-01.
QVariant dateOf(const QDateEdit *edit)
{
    return edit->date() == kNoDate ? QVariant() : QVariant(edit->date());
}

// A null or invalid value is shown as the blank minimum. For example, a NULL DATE_END gives
// kNoDate, and the editor shows a space.
void setDate(QDateEdit *edit, const QVariant &value)
{
    edit->setDate(value.toDate().isValid() ? value.toDate() : kNoDate);
}

} // namespace

TfmDogovor::TfmDogovor(DataSet &ibOrgan, UserInteraction &ui, QWidget *parent)
    : RegisterRowDialog(ui, parent), edDogNum(new QLineEdit), deDogDate(newDateEdit("deDogDate")),
      deDateEnd(newDateEdit("deDateEnd")), cbZakaz(new QComboBox), cbPodr(new QComboBox),
      butZakazEdit(newToolButton(QStringLiteral("butZakazEdit"), QStringLiteral("…"))),
      butZakazNew(newToolButton(QStringLiteral("butZakazNew"), QStringLiteral("+"))),
      butPodrEdit(newToolButton(QStringLiteral("butPodrEdit"), QStringLiteral("…"))),
      butPodrNew(newToolButton(QStringLiteral("butPodrNew"), QStringLiteral("+"))), edSumma(new QLineEdit),
      edNote(new QLineEdit), edStroykaName(new QLineEdit), fmOrgan(new TfmOrgan(ui, this)), m_organ(ibOrgan)
{
    setObjectName(QStringLiteral("fmDogovor"));
    setWindowTitle(QStringLiteral("Договор"));
    edDogNum->setObjectName(QStringLiteral("edDogNum"));
    edDogNum->setMaxLength(15);
    cbZakaz->setObjectName(QStringLiteral("cbZakaz"));
    cbPodr->setObjectName(QStringLiteral("cbPodr"));
    edSumma->setObjectName(QStringLiteral("edSumma"));
    edNote->setObjectName(QStringLiteral("edNote"));
    edNote->setMaxLength(255);
    edStroykaName->setObjectName(QStringLiteral("edStroykaName"));
    edStroykaName->setMaxLength(512);
    edStroykaName->setMinimumWidth(400);

    // Lays out one organisation chooser with its edit and add buttons. The lambdas capture the
    // box, so the same editOrgan and newOrgan code serves both the customer and the contractor.
    auto organRow = [this](QComboBox *box, QToolButton *edit, QToolButton *add) {
        box->setMinimumWidth(300);
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(edit);
        row->addWidget(add);
        connect(edit, &QToolButton::clicked, this, [this, box] { editOrgan(box); });
        connect(add, &QToolButton::clicked, this, [this, box] { newOrgan(box); });
        return row;
    };
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Номер:"), edDogNum);
    form->addRow(QStringLiteral("Дата подписания:"), deDogDate);
    form->addRow(QStringLiteral("Дата завершения:"), deDateEnd);
    form->addRow(QStringLiteral("Заказчик:"), organRow(cbZakaz, butZakazEdit, butZakazNew));
    form->addRow(QStringLiteral("Подрядчик:"), organRow(cbPodr, butPodrEdit, butPodrNew));
    form->addRow(QStringLiteral("Сумма:"), edSumma);
    form->addRow(QStringLiteral("Примечание:"), edNote);
    form->addRow(QStringLiteral("Стройка:"), edStroykaName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new OkCancelButtons(this));
}

void TfmDogovor::showEvent(QShowEvent *event)
{
    RegisterRowDialog::showEvent(event);
    edDogNum->setFocus();
}

// Rebuilds both lists from the organisation data set while keeping each box's chosen key. The KOD
// is taken before clear and looked up again after the refill. If that key is gone, findData
// returns -1 and the box is left with nothing chosen.
void TfmDogovor::fillOrgans()
{
    for (QComboBox *box : {cbZakaz, cbPodr}) {
        const QVariant chosen = box->currentData();
        box->clear();
        for (int row = 0; row < m_organ.recordCount(); ++row)
            box->addItem(m_organ.value(row, QStringLiteral("NAME")).toString(),
                         m_organ.value(row, QStringLiteral("KOD")).toInt());
        box->setCurrentIndex(box->findData(chosen));
    }
}

void TfmDogovor::loadRow(const DataSet &dataSet)
{
    // The lists are refilled first so findData can find the row's organisation keys. A key not in
    // the list leaves its box unchosen, which checkEdits then reports.
    fillOrgans();
    edDogNum->setText(dataSet.field(QStringLiteral("DOG_NUM")).toString());
    setDate(deDogDate, dataSet.field(QStringLiteral("DOG_DATE")));
    setDate(deDateEnd, dataSet.field(QStringLiteral("DATE_END")));
    cbZakaz->setCurrentIndex(cbZakaz->findData(dataSet.field(QStringLiteral("KOD_ORGAN_ZAKAZ")).toInt()));
    cbPodr->setCurrentIndex(cbPodr->findData(dataSet.field(QStringLiteral("KOD_ORGAN_PODR")).toInt()));
    // A null SUMMA leaves the field empty; otherwise the stored decimal is shown in Money's text
    // form.
    const QVariant summa = dataSet.field(QStringLiteral("SUMMA"));
    edSumma->setText(summa.isNull() ? QString()
                                    : Money::fromDecimal(summa.value<db::Decimal>()).toText());
    edNote->setText(dataSet.field(QStringLiteral("NOTE")).toString());
    edStroykaName->setText(dataSet.field(QStringLiteral("STROYKA_NAME")).toString());
}

QString TfmDogovor::checkEdits() const
{
    // An index of -1 means no organisation is chosen in that box.
    if (cbZakaz->currentIndex() < 0 || cbPodr->currentIndex() < 0)
        return QStringLiteral("Укажите заказчика и подрядчика.");
    // An empty sum passes and is stored as null; only text that is not empty has to parse as
    // money.
    if (!edSumma->text().trimmed().isEmpty() && !Money::fromText(edSumma->text().trimmed()))
        return QStringLiteral("Сумма \"%1\" не является числом.").arg(edSumma->text());
    return {};
}

void TfmDogovor::storeRow(DataSet &dataSet) const
{
    dataSet.setField(QStringLiteral("DOG_NUM"), edDogNum->text());
    dataSet.setField(QStringLiteral("DOG_DATE"), dateOf(deDogDate));
    dataSet.setField(QStringLiteral("DATE_END"), dateOf(deDateEnd));
    dataSet.setField(QStringLiteral("KOD_ORGAN_ZAKAZ"), cbZakaz->currentData());
    dataSet.setField(QStringLiteral("KOD_ORGAN_PODR"), cbPodr->currentData());
    // The text is parsed again here because checkEdits only returns a message. Text that does not
    // parse, such as the empty text, gives a null SUMMA.
    const auto summa = Money::fromText(edSumma->text().trimmed());
    dataSet.setField(QStringLiteral("SUMMA"), summa ? QVariant::fromValue(summa->toDecimal()) : QVariant());
    dataSet.setField(QStringLiteral("NOTE"), edNote->text());
    dataSet.setField(QStringLiteral("STROYKA_NAME"), edStroykaName->text());
}

// Moves the organisation data set to the row whose KOD matches the box's current key and edits
// that row. If no row matches, for example when nothing is chosen, nothing happens. Both lists are
// refilled only after a saved edit, so a renamed organisation shows its new name in both boxes.
void TfmDogovor::editOrgan(QComboBox *box)
{
    guarded(m_ui, [&] {
        const auto row = m_organ.find({QStringLiteral("KOD")}, {box->currentData().toString()});
        if (!row)
            return;
        m_organ.setCurrentRow(*row);
        if (fmOrgan->EditRow(m_organ, false))
            fillOrgans();
    });
}

// After a saved new organisation, the KOD is read from the data set's current row before
// fillOrgans runs. It is then chosen in the box this "+" belongs to, while fillOrgans keeps the
// other box's choice.
void TfmDogovor::newOrgan(QComboBox *box)
{
    guarded(m_ui, [&] {
        if (!fmOrgan->EditRow(m_organ, true))
            return;
        const int kod = m_organ.integer(QStringLiteral("KOD"));
        fillOrgans();
        box->setCurrentIndex(box->findData(kod));
    });
}
