#pragma once

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>

// A dataset's rows as a grid draws them, with red text on every row whose field is
// empty (a line the normative base did not classify), and on every row whose code
// field ends in a mark (a code cut when it was loaded, which is never classified).
class RedTextRows : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The source is a DataSet that has the field.
    RedTextRows(QString field, QObject *parent = nullptr);

    void setMarkedCode(QString field, QChar mark);

    bool isRed(int row) const;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_field;
    QString m_codeField;
    QChar m_mark;
};

// Keeps a cell's own text colour when its row is selected.
class SelectedKeepsColourDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
