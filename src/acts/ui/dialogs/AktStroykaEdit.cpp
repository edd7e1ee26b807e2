/*
 * Edits a project's number, name and contract. The contract is chosen in a combo box over a sorted
 * proxy of ibDogovor, whose pop-up table shows number, date and project name. The details below
 * follow the choice through showDogovor, which also moves ibDogovor's current row. The contract
 * list and the new-contract form come from a TfmSPDogovor child, and both finish by choosing a
 * contract by KOD. ShowAktStroyka fills the fields, runs the dialog and writes the fields back
 * only on OK.
 */
#include "acts/ui/dialogs/AktStroykaEdit.h"

#include "acts/ui/dialogs/Dogovor.h"
#include "acts/ui/dialogs/SPDogovor.h"
#include "common/dataset/DataSet.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Detail labels cannot be edited, but their text can be selected with the mouse.
QLabel *newLabel(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TfmAktStroykaEdit::TfmAktStroykaEdit(DataSet &ibDogovor, DataSet &ibOrgan, UserInteraction &ui, QWidget *parent)
    : QDialog(parent), edNum(new QLineEdit), edName(new QLineEdit), cbDogovor(new QComboBox),
      butDogovorList(new QToolButton), butDogovorNew(new QToolButton), lbDogNum(newLabel("lbDogNum")),
      lbDogDate(newLabel("lbDogDate")), lbZakaz(newLabel("lbZakaz")), lbPodr(newLabel("lbPodr")),
      lbStroykaName(newLabel("lbStroykaName")), lbSumma(newLabel("lbSumma")),
      fmSPDogovor(new TfmSPDogovor(ibDogovor, ibOrgan, ui, this)), m_dogovor(ibDogovor)
{
    setObjectName(QStringLiteral("fmAktStroykaEdit"));
    setWindowTitle(QStringLiteral("Договор"));
    edNum->setObjectName(QStringLiteral("edNum"));
    edNum->setMaxLength(10);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setMaxLength(250);
    edName->setMinimumWidth(400);
    lbStroykaName->setWordWrap(true);

    // The contracts by number, the drop-down showing number, date and project.
    auto *sorted = new QSortFilterProxyModel(this);
    // The proxy sorts by DOG_NUM, so combo rows do not match ibDogovor rows; lookups therefore go
    // by KOD.
    sorted->setSourceModel(&ibDogovor);
    sorted->sort(ibDogovor.fieldIndex(QStringLiteral("DOG_NUM")));
    auto *view = new QTableView;
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->hide();
    cbDogovor->setObjectName(QStringLiteral("cbDogovor"));
    cbDogovor->setModel(sorted);
    cbDogovor->setView(view);
    cbDogovor->setModelColumn(ibDogovor.fieldIndex(QStringLiteral("DOG_NUM")));
    const QStringList shown{QStringLiteral("DOG_NUM"), QStringLiteral("DOG_DATE"), QStringLiteral("STROYKA_NAME")};
    // Hides every column except the three listed, matching field names by column position in
    // ibDogovor.
    for (int c = 0; c < ibDogovor.columnCount(); ++c)
        view->setColumnHidden(c, !shown.contains(ibDogovor.fieldNames().value(c)));
    view->setMinimumWidth(500);
    fitColumns(view);
    connect(cbDogovor, &QComboBox::currentIndexChanged, this, &TfmAktStroykaEdit::showDogovor);

    butDogovorList->setObjectName(QStringLiteral("butDogovorList"));
    butDogovorList->setText(QStringLiteral("…"));
    butDogovorNew->setObjectName(QStringLiteral("butDogovorNew"));
    butDogovorNew->setText(QStringLiteral("+"));
    connect(butDogovorList, &QToolButton::clicked, this, &TfmAktStroykaEdit::openList);
    connect(butDogovorNew, &QToolButton::clicked, this, &TfmAktStroykaEdit::newDogovor);

    auto *gbStroyka = new QGroupBox(QStringLiteral("Стройка"));
    auto *stroyka = new QFormLayout(gbStroyka);
    stroyka->addRow(QStringLiteral("Номер"), edNum);
    stroyka->addRow(QStringLiteral("Наименование"), edName);

    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Договор")));
    choice->addWidget(cbDogovor, 1);
    choice->addWidget(butDogovorList);
    choice->addWidget(butDogovorNew);

    auto *gbDogovor = new QGroupBox(QStringLiteral("Договор"));
    auto *dogovor = new QFormLayout(gbDogovor);
    dogovor->addRow(QStringLiteral("Номер"), lbDogNum);
    dogovor->addRow(QStringLiteral("Дата"), lbDogDate);
    dogovor->addRow(QStringLiteral("Заказчик"), lbZakaz);
    dogovor->addRow(QStringLiteral("Подрядчик"), lbPodr);
    dogovor->addRow(QStringLiteral("Наименование"), lbStroykaName);
    dogovor->addRow(QStringLiteral("Сумма"), lbSumma);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbStroyka);
    layout->addLayout(choice);
    layout->addWidget(gbDogovor);
    layout->addWidget(new OkCancelButtons(this));
}

// Reads KOD from the proxy row the combo shows; no choice gives 0.
int TfmAktStroykaEdit::dogovorKod() const
{
    return cbDogovor->currentIndex() < 0
               ? 0
               : cbDogovor->model()->index(cbDogovor->currentIndex(), m_dogovor.fieldIndex(QStringLiteral("KOD"))).data(Qt::EditRole).toInt();
}

// Takes the first sorted row whose KOD equals kod, or clears the combo with -1 when none matches.
// showDogovor is called directly because setting an unchanged index emits no change signal.
void TfmAktStroykaEdit::chooseDogovor(int kod)
{
    QAbstractItemModel *model = cbDogovor->model();
    const int kodColumn = m_dogovor.fieldIndex(QStringLiteral("KOD"));
    int found = -1;
    for (int row = 0; row < model->rowCount() && found < 0; ++row)
        if (model->index(row, kodColumn).data(Qt::EditRole).toInt() == kod)
            found = row;
    cbDogovor->setCurrentIndex(found);
    showDogovor();
}

void TfmAktStroykaEdit::showDogovor()
{
    // The labels read ibDogovor's current row, so the data set is first positioned by KOD. KOD 0,
    // or a KOD that is not found, blanks all six labels.
    const auto row = m_dogovor.find({QStringLiteral("KOD")}, {QString::number(dogovorKod())});
    const bool chosen = dogovorKod() != 0 && row;
    if (chosen)
        m_dogovor.setCurrentRow(*row);
    auto text = [&](const char *field) { return chosen ? m_dogovor.text(QLatin1String(field)) : QString(); };
    lbDogNum->setText(text("DOG_NUM"));
    lbDogDate->setText(text("DOG_DATE"));
    lbZakaz->setText(text("KOD_ORGAN_ZAKAZ"));
    lbPodr->setText(text("KOD_ORGAN_PODR"));
    lbStroykaName->setText(text("STROYKA_NAME"));
    lbSumma->setText(text("SUMMA"));
}

// On OK, returns 1 and replaces value with the number, the name and the chosen KOD (0 when none).
// Otherwise returns 2 and leaves value unchanged.
int TfmAktStroykaEdit::ShowAktStroyka(AktStroykaDogovor &value)
{
    edNum->setText(value.NUM);
    edName->setText(value.NAME);
    chooseDogovor(value.KOD_DOGOVOR);
    if (exec() != QDialog::Accepted)
        return 2;
    value = {edNum->text(), edName->text(), dogovorKod()};
    return 1;
}

void TfmAktStroykaEdit::openList()
{
    const int before = dogovorKod();
    // The list may have changed or deleted contracts; its choice counts only on OK.
    chooseDogovor(fmSPDogovor->exec() == QDialog::Accepted ? fmSPDogovor->currentKod() : before);
}

// Prefills the form with today as DOG_DATE and DATE_END and the typed project name as
// STROYKA_NAME. When EditRow reports it saved, the contract on ibDogovor's current row is chosen
// by its KOD.
void TfmAktStroykaEdit::newDogovor()
{
    const QString name = edName->text();
    const bool saved = fmSPDogovor->fmDogovor->EditRow(m_dogovor, true, [name](DataSet &d) {
        d.setField(QStringLiteral("DOG_DATE"), QDate::currentDate());
        d.setField(QStringLiteral("DATE_END"), QDate::currentDate());
        d.setField(QStringLiteral("STROYKA_NAME"), name);
    });
    if (saved)
        chooseDogovor(m_dogovor.integer(QStringLiteral("KOD")));
}
