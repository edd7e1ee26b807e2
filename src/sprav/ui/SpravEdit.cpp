/*
 * A record editor that gives each dataset field a label and a box at fixed, font-scaled places. A
 * lookup field gets a combo box; any other field gets a line edit, with a calendar button beside a
 * date. SpPrepareEdit must run first to fix the field list. SpShowModalEdit then builds the boxes,
 * records each box's starting text in m_shown and runs the dialog. OK writes back only the boxes
 * that changed, after checking all of them, and posting is left to the caller.
 */
#include "sprav/ui/SpravEdit.h"

#include "common/AppError.h"
#include "common/ErrorBoundary.h"
#include "common/RegionalFormat.h"
#include "common/dataset/DataSet.h"
#include "common/ui/DataGrid.h"
#include "common/ui/MyCalendar.h"
#include "common/ui/OkCancelButtons.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The places of the original form, in the pixels of its font (see scaledWidth).
constexpr int kRowHeight = 30;
constexpr int kLabelLeft = 20;
constexpr int kLabelTop = 12;
constexpr int kEditLeft = 140;
constexpr int kEditTop = 9;
constexpr int kOriginalPointSize = 8;
// A field's box is never wider than this many characters.
constexpr int kWidestField = 40;

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Tries dd.MM.yyyy first, then the regional date format.
QDate dateFromText(const QString &text)
{
    const QDate date = QDate::fromString(text, kDateFormat);
    return date.isValid() ? date : RegionalFormat::current().textToDate(text);
}

// The text a field's box shows for its value.
QString fieldText(const DataSet &ds, const QString &field)
{
    const QVariant v = ds.field(field);
    // A date field shows only its date, also when the value is a date-time.
    if (ds.isDateField(field) && !v.isNull())
        return (v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate()).toString(kDateFormat);
    // A box is edited, so an amount shows without the grid's digit grouping.
    if (v.typeId() == qMetaTypeId<db::Decimal>() && v.value<db::Decimal>().scale == 2)
        return v.value<db::Decimal>().toString(RegionalFormat::current().decimalSeparator());
    // Other values show as the grid shows them.
    const int column = ds.fieldIndex(field);
    return ds.data(ds.index(ds.currentRow(), column)).toString();
}

} // namespace

void TMyField::ButtonDateClick()
{
    // The calendar opens at the box's date when the text reads as one, and it drops down just
    // under the button.
    TfmCalendar calendar(Fl.but->window());
    const QDate shown = dateFromText(Fl.dbe->text());
    if (shown.isValid())
        calendar.MonthCalendar->setSelectedDate(shown);
    // The date goes only into the box; it reaches the dataset when OK runs writeValues.
    if (calendar.ShowCalendar(Fl.but->mapToGlobal(QPoint(0, Fl.but->height()))) == QDialog::Accepted)
        Fl.dbe->setText(calendar.MonthCalendar->selectedDate().toString(kDateFormat));
}

TfmSpravEdit::TfmSpravEdit(UserInteraction &ui, QWidget *parent)
    : QDialog(parent), sbFields(new QScrollArea), pl1(new QWidget), m_ui(ui)
{
    setObjectName(QStringLiteral("fmSpravEdit"));
    pl1->setObjectName(QStringLiteral("pl1"));
    sbFields->setObjectName(QStringLiteral("sbFields"));
    sbFields->setFrameShape(QFrame::NoFrame);
    sbFields->setWidget(pl1);
    auto *buttons = new OkCancelButtons(this);
    butOk = buttons->butOk;
    butCancel = buttons->butCancel;
    butOk->setText(QStringLiteral("OK"));
    // "OK" first writes the values; closing waits for them to be right.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmSpravEdit::butOkClick);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sbFields, 1);
    layout->addWidget(buttons);
}

// Keeps the dataset's field order and count. A given name that matches a field case-insensitively
// replaces that field's name, so fields can only change spellings and cannot add fields. Example:
// {"name"} over KOD, NAME gives KOD, name.
void TfmSpravEdit::SpPrepareEdit(DataSet *ds, const QStringList &fields)
{
    stField.clear();
    for (const QString &name : ds->fieldNames()) {
        const auto given = std::find_if(fields.cbegin(), fields.cend(), [&name](const QString &f) {
            return f.compare(name, Qt::CaseInsensitive) == 0;
        });
        stField << (given != fields.cend() ? *given : name);
    }
}

int TfmSpravEdit::SpShowModalEdit(const QString &caption, DataSet *ds)
{
    setWindowTitle(caption);
    tbEdit = ds;
    // maxFields is the last index. It is -1 when there are no fields, and then no boxes are made.
    maxFields = int(stField.size()) - 1;

    // The boxes start right of the widest label, as far right as the original placed them.
    m_editLeft = scaledWidth(pl1, kEditLeft);
    for (const QString &name : stField)
        m_editLeft = std::max(m_editLeft, kLabelLeft + pl1->fontMetrics().horizontalAdvance(ds->displayLabel(name)) + 8);

    for (int Num = 0; Num <= maxFields; ++Num) {
        FieldRec field;
        field.Name = stField[Num];
        // A lookup field takes its list dataset and its key and shown fields, which turn its box
        // into a combo box.
        if (const auto lookup = ds->lookup(field.Name)) {
            field.dSet = lookup->dataSet;
            field.KeyField = lookup->keyField;
            field.ListField = lookup->resultField;
        }
        auto *fld = new TMyField(field, this);
        CreateTMyField(fld, Num);
        ArrField.push_back(fld);
    }

    int right = 0;
    // The panel reaches its right-most child plus the label margin, so the scroll area scrolls
    // whatever does not fit.
    for (const QWidget *w : pl1->findChildren<QWidget *>())
        right = std::max(right, w->geometry().right());
    pl1->resize(right + kLabelLeft, (maxFields + 1) * kRowHeight + kEditTop);
    // Example: 4 fields give 3 * 30 + 120 = 210 pixels, capped at the screen's free height.
    const int height = std::min(maxFields * kRowHeight + 120, screen()->availableGeometry().height());
    resize(std::max(pl1->width() + 2 * layout()->contentsMargins().left(), 300), height);
    return exec();
}

void TfmSpravEdit::CreateTMyField(TMyField *fld, int Num)
{
    FieldRec &f = fld->Fl;
    const int y = Num * kRowHeight;
    // Example: a display width of 12 gives 96 original pixels before scaling, and any width above
    // 40 counts as 40.
    const int width = scaledWidth(pl1, std::min(tbEdit->displayWidth(f.Name), kWidestField) * kOriginalPointSize);

    f.lb = new QLabel(tbEdit->displayLabel(f.Name), pl1);
    f.lb->setObjectName(QStringLiteral("lb") + f.Name);
    f.lb->move(kLabelLeft, y + kLabelTop);

    // The lookup's rows can be read only from an open dataset.
    if (f.dSet) {
        if (!f.dSet->isOpen())
            f.dSet->open();
        f.dblcb = new QComboBox(pl1);
        f.dblcb->setObjectName(QStringLiteral("dblcb") + f.Name);
        const QString key = tbEdit->field(f.Name).toString();
        // The empty first entry stands for no value. It stays selected when the key is empty or
        // matches no row.
        f.dblcb->addItem(QString(), QString());
        for (int row = 0; row < f.dSet->recordCount(); ++row) {
            const QString rowKey = f.dSet->value(row, f.KeyField).toString();
            f.dblcb->addItem(f.dSet->value(row, f.ListField).toString(), rowKey);
            if (rowKey == key && !key.isEmpty())
                f.dblcb->setCurrentIndex(f.dblcb->count() - 1);
        }
        f.dblcb->setGeometry(m_editLeft, y + kEditTop, width, f.dblcb->sizeHint().height());
        // The combo box records its key, not its text, because writeValues compares keys.
        m_shown << f.dblcb->currentData().toString();
        return;
    }

    f.dbe = new QLineEdit(fieldText(*tbEdit, f.Name), pl1);
    f.dbe->setObjectName(QStringLiteral("dbe") + f.Name);
    // The key drawn from the generator and the dataset's read-only fields are shown, not typed.
    const QModelIndex cell = tbEdit->index(tbEdit->currentRow(), tbEdit->fieldIndex(f.Name));
    f.dbe->setReadOnly(!(tbEdit->flags(cell) & Qt::ItemIsEditable));
    f.dbe->setGeometry(m_editLeft, y + kEditTop, width, f.dbe->sizeHint().height());
    m_shown << f.dbe->text();
    if (tbEdit->isDateField(f.Name)) {
        f.but = new QPushButton(QStringLiteral("..."), pl1);
        f.but->setObjectName(QStringLiteral("but") + f.Name);
        // The button is a square as tall as the box and sits right against its right edge.
        f.but->setGeometry(m_editLeft + f.dbe->width(), y + kEditTop, f.dbe->height(), f.dbe->height());
        connect(f.but, &QPushButton::clicked, fld, &TMyField::ButtonDateClick);
    }
}

void TfmSpravEdit::butOkClick()
{
    // The dialog closes only when every value passed its check and was written; an error keeps it
    // open.
    if (guarded(m_ui, [this] { writeValues(); }))
        accept();
}

void TfmSpravEdit::writeValues()
{
    // Every value is checked before the first one is written, so a wrong one changes nothing.
    std::vector<std::pair<QString, QVariant>> changed;
    for (int Num = 0; Num <= maxFields; ++Num) {
        const FieldRec &f = ArrField[size_t(Num)]->Fl;
        const QString text = f.dblcb ? f.dblcb->currentData().toString() : f.dbe->text();
        // An unchanged box is skipped. A stored date-time or amount that the box shows differently
        // therefore stays exactly as stored.
        if (text == m_shown[Num])
            continue;
        QVariant value;
        // A blank box clears the field.
        if (text.trimmed().isEmpty())
            value = QVariant();
        else if (tbEdit->isDateField(f.Name)) {
            // Text that reads neither as dd.MM.yyyy nor in the regional format stops the whole
            // write.
            const QDate date = dateFromText(text.trimmed());
            if (!date.isValid())
                throw AppError(QStringLiteral("\"%1\" не является датой").arg(text));
            value = date;
        } else
            value = text;
        changed.emplace_back(f.Name, value);
    }
    for (const auto &[name, value] : changed)
        tbEdit->setField(name, value);
}
