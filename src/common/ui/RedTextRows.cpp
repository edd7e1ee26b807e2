/*
 * Passes a DataSet through unchanged except for the foreground role, which isRed turns red per
 * row. The delegate makes selected rows keep that colour.
 */
#include "common/ui/RedTextRows.h"

#include "common/dataset/DataSet.h"

#include <QBrush>

RedTextRows::RedTextRows(QString field, QObject *parent) : QIdentityProxyModel(parent), m_field(std::move(field)) {}

void RedTextRows::setMarkedCode(QString field, QChar mark)
{
    m_codeField = std::move(field);
    m_mark = mark;
}

bool RedTextRows::isRed(int row) const
{
    const auto *dataSet = qobject_cast<const DataSet *>(sourceModel());
    if (!dataSet)
        return false;
    // Trimmed, so a field of only spaces counts as empty. The code test runs only after
    // setMarkedCode got a non-empty field.
    return dataSet->value(row, m_field).toString().trimmed().isEmpty() ||
           (!m_codeField.isEmpty() && dataSet->value(row, m_codeField).toString().trimmed().endsWith(m_mark));
}

QVariant RedTextRows::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid() && isRed(index.row()))
        return QBrush(Qt::red);
    return QIdentityProxyModel::data(index, role);
}

void SelectedKeepsColourDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // HighlightedText is the text colour of selected cells; cells without a foreground keep the
    // style's colour.
    if (foreground.canConvert<QBrush>())
        option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
}
