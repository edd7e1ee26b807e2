#pragma once

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

// An updatable dataset over one table: a select statement with bound
// parameters, its rows read whole when it opens (no cursor, and so no
// transaction, stays open behind a grid), a current row, and the generated
// insert / update (by KOD) / delete (by KOD) / re-read (by KOD) of that table.
// Grids bind to it as a table model.
class DataSet : public QAbstractTableModel
{
    Q_OBJECT

public:
    // generator: the key generator drawn from on append (empty: the dataset never appends).
    DataSet(db::Connection *connection, QString table, QString generator, QObject *parent = nullptr);

    db::Connection *connection() const { return m_connection; }
    const QString &table() const { return m_table; }
    void setTable(const QString &table) { m_table = table; }

    // The select statement; identifiers in it come from the program, values go as parameters.
    void setSelect(const QString &sql, std::vector<db::Value> params = {});
    const QString &selectSql() const { return m_sql; }
    const std::vector<db::Value> &selectParams() const { return m_params; }
    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Whether a row is re-read from the database after each post.
    void setRefreshAfterPost(bool refresh) { m_refreshAfterPost = refresh; }

    // Follows the current row of a master: the select's parameters are the master's
    // values of masterFields, taken again whenever the master moves. nullptr detaches.
    void setMaster(DataSet *master, QStringList masterFields);
    DataSet *master() const { return m_master; }

    // Current row: -1 when there is none.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The row a view made current: as setCurrentRow, but a failure (of this dataset or of
    // a detail following it) is told by errorOccurred instead of unwinding through the view.
    void selectRow(int row);
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    QVariant field(const QString &name) const; // of the current row
    QVariant value(int row, const QString &name) const;
    QString text(const QString &name) const;   // display text of the current row's field
    int integer(const QString &name) const;

    // Begins a new row at the end with KOD drawn from the generator; it becomes current.
    int append();
    // Changes a field of the current row (kept until post or cancel).
    void setField(const QString &name, const QVariant &value);
    bool isEditing() const { return m_editing; }
    bool isInserting() const { return m_inserting; }
    // Writes the pending insert or edit, then re-reads the row if asked to.
    void post();
    void cancel();
    void deleteCurrent();
    // Re-reads the current row from the database.
    void refreshCurrent();

    // Locates the first row whose fields equal the texts, without regard to case.
    std::optional<int> find(const QStringList &fields, const QStringList &values) const;

    void setCaption(const QString &field, const QString &caption) { m_captions.insert(field, caption); }
    void setReadOnly(const QString &field, bool readOnly = true);
    // How a field is shown, replacing its value (e.g. a key shown as a name).
    void setDisplay(const QString &field, std::function<QString(const QVariant &)> display);

    // The definitions of the open dataset's fields, from which editors build their controls.
    // The caption of the field, or its name when it has none.
    QString displayLabel(const QString &field) const;
    // The characters the field shows: its length for a text, the digits of its type for a number.
    int displayWidth(const QString &field) const;
    bool isDateField(const QString &field) const;
    // A field holding the key of a row of another dataset, chosen by that row's result field.
    struct Lookup
    {
        DataSet *dataSet = nullptr;
        QString keyField;
        QString resultField;
    };
    void setLookup(const QString &field, Lookup lookup) { m_lookups.insert(field.toUpper(), std::move(lookup)); }
    std::optional<Lookup> lookup(const QString &field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit in a grid is posted at once; a failure is reported by errorOccurred.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);
    // The user's message of a failure in work that a view or a master started (fetching
    // rows, following the master, a grid's edit); whoever owns the dataset shows it.
    void errorOccurred(const QString &message);

private:
    // Runs work started by a signal: an error must not unwind through Qt, so it becomes
    // errorOccurred and the program goes on.
    template <typename Step>
    bool reported(Step &&step);
    void followMaster();
    void readRows();
    std::vector<QVariant> readRow(db::Cursor &cursor) const;
    db::Value toValue(int field, const QVariant &v) const;

    db::Connection *m_connection;
    QString m_table;
    QString m_generator;
    QString m_sql;
    std::vector<db::Value> m_params;
    bool m_open = false;
    bool m_refreshAfterPost = true;
    DataSet *m_master = nullptr;
    QStringList m_masterFields;
    QMetaObject::Connection m_masterLink;

    QStringList m_fields;
    std::vector<db::ColumnLayout> m_columns; // the server's description of each field
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = -1;
    bool m_editing = false;
    bool m_inserting = false;
    std::vector<QVariant> m_saved; // the current row before the pending edit

    QHash<QString, QString> m_captions;
    QSet<QString> m_readOnly;
    QHash<QString, std::function<QString(const QVariant &)>> m_display;
    QHash<QString, Lookup> m_lookups;
};
