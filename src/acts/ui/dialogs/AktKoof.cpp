/*
 * Builds the project coefficients dialog from three tables. Each entry pairs a field name, a
 * pointer to a double member of IDataType and a caption. Every entry becomes a line edit named
 * "ed" plus the field inside its group, and m_edits keeps them in table order so ShowKoof can copy
 * values in and out through the member pointers.
 */
#include "acts/ui/dialogs/AktKoof.h"

#include "common/RegionalFormat.h"
#include "common/ui/OkCancelButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <span>

namespace {

struct KoofEdit
{
    const char *field;
    double IDataType::*member;
    const char *caption;
};

const KoofEdit kSklad[] = {
    {"SkladMat", &IDataType::SkladMat, "местные материлы:"},
    {"SkladMetal", &IDataType::SkladMetal, "металлоконструкции:"},
    {"SkladObo", &IDataType::SkladObo, "оборудование:"},
    {"SkladKabel", &IDataType::SkladKabel, "кабельная продукция:"},
    {"SkladImport", &IDataType::SkladImport, "импортные материалы:"},
};
const KoofEdit kTransp[] = {
    {"TranspMat", &IDataType::TranspMat, "местные материлы:"},
    {"TranspMetal", &IDataType::TranspMetal, "металлоконструкции:"},
    {"TranspObo", &IDataType::TranspObo, "оборудование:"},
    {"TranspKabel", &IDataType::TranspKabel, "кабельная продукция:"},
    {"TranspImport", &IDataType::TranspImport, "импортные материалы:"},
};
const KoofEdit kSvod[] = {
    {"zPPH", &IDataType::zPPH, "Прочие производственного характера:"},
    {"zPZP", &IDataType::zPZP, "Прочие затраты подрядчика:"},
    {"zRisk", &IDataType::zRisk, "Коэффициент риска:"},
    {"zPZZ", &IDataType::zPZZ, "Прочие затраты заказчика:"},
    {"zNDS", &IDataType::zNDS, "НДС:"},
    {"zInsurance", &IDataType::zInsurance, "Страхование объекта:"},
};

} // namespace

TfmAktKoof::TfmAktKoof(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAktKoof"));
    setWindowTitle(QStringLiteral("Исходные данные"));
    auto *layout = new QVBoxLayout(this);
    auto addGroup = [&](const char *title, std::span<const KoofEdit> edits) {
        auto *group = new QGroupBox(QString::fromUtf8(title));
        auto *form = new QFormLayout(group);
        for (const KoofEdit &e : edits) {
            auto *edit = new QLineEdit;
            edit->setObjectName(QStringLiteral("ed") + QLatin1String(e.field));
            form->addRow(QString::fromUtf8(e.caption), edit);
            m_edits.push_back({e.member, edit});
        }
        layout->addWidget(group);
    };
    addGroup("Заготовительно-складские расходы", kSklad);
    addGroup("Транспортные расходы", kTransp);
    addGroup("Сводные", kSvod);
    layout->addWidget(new OkCancelButtons(this));
}

// Looks the edit up by object name, so field must match a table entry; an unknown field gives
// null.
QLineEdit *TfmAktKoof::edit(const QString &field) const
{
    return findChild<QLineEdit *>(QStringLiteral("ed") + field);
}

// Fills each edit in the current regional number format and focuses the first. Cancel returns 2
// and leaves iDat unchanged. On OK, each trimmed text is parsed in the same format, and an
// unreadable one, such as an empty edit, stores 0.
int TfmAktKoof::ShowKoof(IDataType &iDat)
{
    const RegionalFormat &format = RegionalFormat::current();
    for (const FieldEdit &e : m_edits)
        e.edit->setText(format.numberToText(iDat.*e.field));
    m_edits.front().edit->setFocus();
    if (exec() != QDialog::Accepted)
        return 2;
    for (const FieldEdit &e : m_edits) {
        bool ok = false;
        const double value = format.textToNumber(e.edit->text().trimmed(), &ok);
        iDat.*e.field = ok ? value : 0;
    }
    return 1;
}
