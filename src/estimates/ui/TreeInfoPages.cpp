/*
 * Builds three read-only form pages, one for each tree level, inside a tab widget. Each Page keeps
 * its sheet, the dataset it follows and its pairs of field name and line edit. bind hands each
 * page its dataset through follow, which moves the signal connections and refreshes. refresh
 * copies the current row's field texts into the edits.
 */
#include "estimates/ui/TreeInfoPages.h"

#include "common/dataset/DataSet.h"

#include <QFormLayout>
#include <QLineEdit>

TreeInfoPages::TreeInfoPages(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pcTreeInfo"));
    addPage(m_stroyka, "tsInfoStroyka", "Стройка", "Stroyka", false);
    addPage(m_obekt, "tsInfoObekt", "Объект", "Obekt", false);
    addPage(m_smeta, "tsInfoSmeta", "Смета", "Smeta", true);
}

void TreeInfoPages::addPage(Page &page, const char *sheetName, const char *caption, const char *prefix, bool withStatus)
{
    page.sheet = new QWidget;
    page.sheet->setObjectName(QLatin1String(sheetName));
    auto *form = new QFormLayout(page.sheet);
    std::vector<std::pair<const char *, const char *>> fields{{"KOD", "Код"}, {"NUM", "Номер"}, {"NAME", "Наименование"}};
    if (withStatus)
        fields.emplace_back("STATUS", "Статус");
    for (const auto &[field, label] : fields) {
        auto *edit = new QLineEdit;
        edit->setReadOnly(true);
        const QString f = QLatin1String(field);
        // Example: prefix "Smeta" with field "NAME" gives the object name "dbeSmetaName".
        edit->setObjectName(QStringLiteral("dbe") + QLatin1String(prefix) + f.left(1) + f.mid(1).toLower());
        form->addRow(QString::fromUtf8(label), edit);
        page.fields.emplace_back(f, edit);
    }
    addTab(page.sheet, QString::fromUtf8(caption));
}

void TreeInfoPages::bind(DataSet *stroyka, DataSet *obekt, DataSet *smeta)
{
    follow(m_stroyka, stroyka);
    follow(m_obekt, obekt);
    follow(m_smeta, smeta);
}

void TreeInfoPages::follow(Page &page, DataSet *dataSet)
{
    // Drops every connection from the old dataset to this widget, so a page stops updating from a
    // dataset it no longer follows.
    if (page.dataSet)
        page.dataSet->disconnect(this);
    page.dataSet = dataSet;
    if (dataSet) {
        // The page is captured by reference. This holds because pages are members and live as long
        // as the widget.
        const auto update = [this, &page] { refresh(page); };
        connect(dataSet, &DataSet::currentRowChanged, this, update);
        connect(dataSet, &QAbstractItemModel::dataChanged, this, update);
        connect(dataSet, &QAbstractItemModel::modelReset, this, update);
    }
    refresh(page);
}

void TreeInfoPages::refresh(const Page &page)
{
    for (const auto &[field, edit] : page.fields)
        edit->setText(page.dataSet ? page.dataSet->text(field) : QString());
}

void TreeInfoPages::showPage(TreeLevel level)
{
    const Page *pages[] = {&m_stroyka, &m_obekt, &m_smeta};
    // Levels whose value minus one lies in 0..2 pick Stroyka, Obekt and Smeta in that order. Any
    // other value leaves the current tab unchanged.
    const int i = int(level) - 1;
    if (i >= 0 && i < 3)
        setCurrentWidget(pages[i]->sheet);
}
