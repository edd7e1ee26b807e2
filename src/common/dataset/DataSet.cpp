/*
 * Keeps the rows of a select over one table in memory as a Qt table model, tracks a current row,
 * and turns pending changes into generated INSERT, UPDATE, DELETE and re-read statements keyed by
 * KOD. open runs readRows, which fills m_fields, m_columns and m_rows from one cursor. append,
 * setField, post, cancel and deleteCurrent then work on m_current, with m_editing, m_inserting and
 * m_saved holding the pending change. toValue turns each in-memory value into a parameter by the
 * column's server type, and data turns values into display text through the current
 * RegionalFormat. A detail reopens on each currentRowChanged of its master.
 */
#include "common/dataset/DataSet.h"

#include "common/ErrorBoundary.h"
#include "common/RegionalFormat.h"
#include "common/db/StoreTransaction.h"

#include <ibase.h>
#include <algorithm>

namespace {

// A value as plain text, for comparisons that ignore its type.
QString plainText(const QVariant &v)
{
    // Only a value whose type is exactly db::Decimal takes the decimal's own text. Every other
    // type falls through to the checks below.
    if (v.canConvert<db::Decimal>() && v.typeId() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toString();
    // Uses up to 15 significant digits, so 12.5 compares as "12.5" and not with extra binary
    // digits.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    // Dates compare in ISO form ("yyyy-MM-dd") whatever the regional format, so find's values for
    // a date field must be written that way.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// Gives the decimal's text with the regional separator and its trailing fractional zeros dropped.
// With a decimal comma, 1.500 at scale 3 becomes "1,5", and 2.000 becomes "2".
QString trimmedDecimal(const db::Decimal &d)
{
    QString t = d.toString(RegionalFormat::current().decimalSeparator());
    // Zeros are chopped only when there is a fractional part, so an integer such as 100 keeps its
    // zeros.
    if (d.scale > 0) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(RegionalFormat::current().decimalSeparator()))
            t.chop(1);
    }
    return t;
}

} // namespace

// Returns whether the step finished. Only std::exception is caught; any other exception still
// unwinds.
template <typename Step>
bool DataSet::reported(Step &&step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        emit errorOccurred(userMessage(e));
    }
    return false;
}

DataSet::DataSet(db::Connection *connection, QString table, QString generator, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection), m_table(std::move(table)),
      m_generator(std::move(generator))
{
}

void DataSet::setSelect(const QString &sql, std::vector<db::Value> params)
{
    // Closing first drops the rows read by the old statement, so the model never shows them under
    // the new one.
    close();
    m_sql = sql;
    m_params = std::move(params);
}

void DataSet::open()
{
    // A detail takes its parameters from the master's current row before every read, replacing any
    // set through setSelect.
    if (m_master)
        followMaster();
    beginResetModel();
    try {
        readRows();
    } catch (...) {
        // A failed read leaves the model closed and empty, with the reset completed and the views
        // told, before the error goes on to the caller.
        m_rows.clear();
        m_current = -1;
        m_open = false;
        endResetModel();
        emit currentRowChanged(m_current);
        throw;
    }
    m_open = true;
    m_editing = m_inserting = false;
    // The first row becomes current, or none when the select returned nothing.
    m_current = m_rows.empty() ? -1 : 0;
    endResetModel();
    emit currentRowChanged(m_current);
}

void DataSet::close()
{
    // Closing a closed dataset emits no reset. Unlike open, close does not emit currentRowChanged.
    if (!m_open)
        return;
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_open = false;
    m_editing = m_inserting = false;
    endResetModel();
}

void DataSet::readRows()
{
    // m_fields and m_columns are replaced from the cursor even when no row comes back. This lets
    // append and displayWidth know the layout of an empty result.
    m_rows.clear();
    db::Cursor cursor = m_connection->query(m_sql, m_params);
    m_fields = cursor.columnNames();
    m_columns.clear();
    for (int i = 0; i < cursor.columnCount(); ++i)
        m_columns.push_back(cursor.column(i));
    while (cursor.next())
        m_rows.push_back(readRow(cursor));
}

std::vector<QVariant> DataSet::readRow(db::Cursor &cursor) const
{
    std::vector<QVariant> row(size_t(cursor.columnCount()));
    for (int i = 0; i < cursor.columnCount(); ++i)
        row[size_t(i)] = cursor.value(i);
    return row;
}

void DataSet::setMaster(DataSet *master, QStringList masterFields)
{
    // Any earlier master link is dropped first, so a dataset follows at most one master.
    if (m_masterLink)
        disconnect(m_masterLink);
    m_master = master;
    m_masterFields = std::move(masterFields);
    if (m_master) {
        // Reopens only while this dataset is open. A failing query becomes errorOccurred instead
        // of unwinding through the master's emit.
        m_masterLink = connect(m_master, &DataSet::currentRowChanged, this, [this] {
            if (m_open)
                reported([&] { open(); });
        });
    }
}

void DataSet::followMaster()
{
    // Builds one parameter per master field, in order. A field the master lacks, or a master with
    // no current row, gives NULL, and in SQL "= NULL" matches no rows.
    m_params.clear();
    for (const QString &f : m_masterFields) {
        const int i = m_master->fieldIndex(f);
        m_params.push_back(i < 0 || m_master->currentRow() < 0 ? db::Value(db::Null{})
                                                                : m_master->toValue(i, m_master->field(f)));
    }
}

void DataSet::selectRow(int row)
{
    reported([&] { setCurrentRow(row); });
}

void DataSet::setCurrentRow(int row)
{
    // Out-of-range rows and the row already current are ignored silently, so currentRowChanged
    // fires only on a real move. -1 clears the current row.
    if (row < -1 || row >= int(m_rows.size()) || row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(m_current);
}

int DataSet::fieldIndex(const QString &name) const
{
    // Uses a linear, case-insensitive search; if names repeat, the first match wins.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant DataSet::value(int row, const QString &name) const
{
    const int i = fieldIndex(name);
    // An unknown field or row gives an invalid QVariant rather than throwing.
    if (row < 0 || row >= int(m_rows.size()) || i < 0)
        return {};
    return m_rows[size_t(row)][size_t(i)];
}

QVariant DataSet::field(const QString &name) const
{
    return value(m_current, name);
}

QString DataSet::text(const QString &name) const
{
    const int i = fieldIndex(name);
    if (m_current < 0 || i < 0)
        return {};
    // Goes through data, so a setDisplay function and the regional format apply just as on screen.
    return data(index(m_current, i), Qt::DisplayRole).toString();
}

int DataSet::integer(const QString &name) const
{
    const QVariant v = field(name);
    // A decimal is taken through rescaled(0) rather than QVariant::toInt.
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return int(v.value<db::Decimal>().rescaled(0));
    return v.toInt();
}

int DataSet::append()
{
    // A dataset without a generator throws before touching the model.
    if (m_generator.isEmpty())
        throw db::Error(QStringLiteral("В набор данных \"%1\" нельзя добавлять строки").arg(m_table));
    // Appending to a dataset that was never opened still needs field names and column layouts. The
    // names come from the table, and the layouts from an empty select of it.
    if (m_fields.isEmpty())
        m_fields = m_connection->columnNames(m_table);
    if (m_columns.empty()) {
        db::Cursor c = m_connection->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(db::checkedIdentifier(m_table)));
        for (int i = 0; i < c.columnCount(); ++i)
            m_columns.push_back(c.column(i));
    }
    // The key is drawn before the row is added, so a failing generator leaves the model unchanged.
    const int64_t kod = m_connection->nextId(m_generator);
    std::vector<QVariant> row(size_t(m_fields.size()));
    const int k = fieldIndex(QStringLiteral("KOD"));
    // Only KOD is filled. Every other field stays an invalid QVariant, which toValue sends as
    // NULL.
    if (k >= 0)
        row[size_t(k)] = QVariant::fromValue<qlonglong>(kod);
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.push_back(std::move(row));
    endInsertRows();
    // The new row counts as an edit in progress, so post inserts it and cancel removes it.
    m_inserting = m_editing = true;
    m_open = true;
    m_current = r;
    emit currentRowChanged(m_current);
    return r;
}

void DataSet::setField(const QString &name, const QVariant &v)
{
    const int i = fieldIndex(name);
    if (m_current < 0 || i < 0)
        throw db::Error(QStringLiteral("Поле \"%1\" не найдено").arg(name));
    // The row is copied once, at the first change of an edit. cancel restores this copy, and
    // post's UPDATE finds the row by the KOD it held then, even if KOD itself was changed since.
    if (!m_editing) {
        m_saved = m_rows[size_t(m_current)];
        m_editing = true;
    }
    m_rows[size_t(m_current)][size_t(i)] = v;
    emit dataChanged(index(m_current, i), index(m_current, i));
}

db::Value DataSet::toValue(int field, const QVariant &v) const
{
    // Invalid or null values go as NULL whatever the column.
    if (!v.isValid() || v.isNull())
        return db::Null{};
    const db::ColumnLayout &c = m_columns[size_t(field)];
    // A db::Decimal passes through unchanged before the column type is looked at.
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>();
    // Text and blob columns take the value's text. Date and timestamp columns take a QDate, or
    // text parsed with the regional short date format.
    switch (c.type) {
    case SQL_BLOB:
        return db::TextBlob{v.toString()};
    case SQL_TEXT:
    case SQL_VARYING:
        return v.toString();
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate();
        return RegionalFormat::current().textToDate(v.toString());
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString) {
        // Numbers typed by the user follow the regional format; the server converts the plain form.
        bool ok = false;
        const double d = RegionalFormat::current().textToNumber(v.toString(), &ok);
        if (!ok)
            throw db::Error(QStringLiteral("\"%1\" не является числом").arg(v.toString()));
        // A column with no scale that is not floating takes the number with no decimals: with a
        // decimal comma, "12,7" goes as "13". Otherwise the text keeps c.scale decimals when that
        // is positive, or 15 decimals.
        if (c.scale == 0 && c.type != SQL_DOUBLE && c.type != SQL_FLOAT)
            return QString::number(d, 'f', 0);
        return QString::number(d, 'f', c.scale > 0 ? c.scale : 15);
    }
    // Any other value goes as a double if it is one, else as a 64-bit integer from toLongLong.
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    return int64_t(v.toLongLong());
}

void DataSet::post()
{
    // With nothing pending or no current row, nothing is written.
    if (!m_editing || m_current < 0)
        return;
    const QString table = db::checkedIdentifier(m_table);
    std::vector<db::Value> params;
    const auto &row = m_rows[size_t(m_current)];
    QStringList names;
    // Every field of the row is written, unchanged ones included, in the order of m_fields. Each
    // name is checked as an identifier before it enters the SQL.
    for (int i = 0; i < int(m_fields.size()); ++i) {
        names << db::checkedIdentifier(m_fields[i]);
        params.push_back(toValue(i, row[size_t(i)]));
    }
    if (m_inserting) {
        // One "?" per field, matching params in order.
        m_connection->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, names.join(QStringLiteral(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                              params);
    } else {
        // The key parameter goes last to match "WHERE KOD = ?" after all SET terms. For fields KOD
        // and NAME the statement is "UPDATE T SET KOD = ?, NAME = ? WHERE KOD = ?".
        const int k = fieldIndex(QStringLiteral("KOD"));
        params.push_back(toValue(k, m_saved[size_t(k)]));
        m_connection->execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE KOD = ?").arg(table, names.join(QStringLiteral(" = ?, "))), params);
    }
    // The flags are cleared only after the statement succeeds, so a failed post leaves the edit
    // pending for cancel.
    m_editing = m_inserting = false;
    if (m_refreshAfterPost)
        refreshCurrent();
}

void DataSet::cancel()
{
    if (!m_editing || m_current < 0)
        return;
    // A cancelled append removes its row, and the current row moves to the row now at that index,
    // or to the last row, or to -1. With three rows, cancelling at index 2 leaves row 1 current.
    if (m_inserting) {
        beginRemoveRows({}, m_current, m_current);
        m_rows.erase(m_rows.begin() + m_current);
        endRemoveRows();
        m_current = m_rows.empty() ? -1 : std::min(m_current, int(m_rows.size()) - 1);
        emit currentRowChanged(m_current);
    } else {
        // An edit of an existing row gets back the copy taken at its first setField.
        m_rows[size_t(m_current)] = m_saved;
        emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
    }
    m_editing = m_inserting = false;
}

void DataSet::deleteCurrent()
{
    if (m_current < 0)
        return;
    // A row not yet inserted is only dropped from memory. Any other row is first deleted in the
    // database by its current KOD, and a failing DELETE leaves the model unchanged.
    if (!m_inserting) {
        m_connection->execute(QStringLiteral("DELETE FROM %1 WHERE KOD = ?").arg(db::checkedIdentifier(m_table)),
                              {toValue(fieldIndex(QStringLiteral("KOD")), field(QStringLiteral("KOD")))});
    }
    m_editing = m_inserting = false;
    beginRemoveRows({}, m_current, m_current);
    m_rows.erase(m_rows.begin() + m_current);
    endRemoveRows();
    m_current = m_rows.empty() ? -1 : std::min(m_current, int(m_rows.size()) - 1);
    emit currentRowChanged(m_current);
}

void DataSet::refreshCurrent()
{
    // With no KOD field or no current row there is nothing to re-read. A row that is gone from the
    // table stays as it is in memory.
    const int k = fieldIndex(QStringLiteral("KOD"));
    if (m_current < 0 || k < 0)
        return;
    db::Cursor cursor = m_connection->query(
        QStringLiteral("SELECT * FROM %1 WHERE KOD = ?").arg(db::checkedIdentifier(m_table)),
        {toValue(k, field(QStringLiteral("KOD")))});
    if (!cursor.next())
        return;
    std::vector<QVariant> fresh(size_t(m_fields.size()));
    for (int i = 0; i < int(m_fields.size()); ++i) {
        // Fields are matched by name, so a field the table lacks, such as a computed one, keeps
        // its in-memory value.
        const int j = cursor.indexOf(m_fields[i]);
        fresh[size_t(i)] = j < 0 ? m_rows[size_t(m_current)][size_t(i)] : cursor.value(j);
    }
    m_rows[size_t(m_current)] = std::move(fresh);
    emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
}

std::optional<int> DataSet::find(const QStringList &fields, const QStringList &values) const
{
    std::vector<int> columns;
    for (const QString &f : fields) {
        // Field names are trimmed, and an unknown field means no row can match.
        const int i = fieldIndex(f.trimmed());
        if (i < 0)
            return std::nullopt;
        columns.push_back(i);
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        bool match = true;
        for (size_t c = 0; c < columns.size() && match; ++c)
            match = plainText(m_rows[size_t(r)][size_t(columns[c])]).compare(values.value(qsizetype(c)), Qt::CaseInsensitive) == 0;
        if (match)
            return r;
    }
    return std::nullopt;
}

void DataSet::setReadOnly(const QString &field, bool readOnly)
{
    // Names are stored upper-case, as flags looks them up.
    if (readOnly)
        m_readOnly.insert(field.toUpper());
    else
        m_readOnly.remove(field.toUpper());
}

void DataSet::setDisplay(const QString &field, std::function<QString(const QVariant &)> display)
{
    // Functions are keyed upper-case, as data looks them up. A later function for the same field
    // replaces the earlier one.
    m_display.insert(field.toUpper(), std::move(display));
}

QString DataSet::displayLabel(const QString &field) const
{
    const int i = fieldIndex(field);
    const QString name = i < 0 ? field : m_fields[i];
    // Captions are matched exactly, by the name as the select returned it.
    const QString caption = m_captions.value(name);
    return caption.isEmpty() ? name : caption;
}

int DataSet::displayWidth(const QString &field) const
{
    // Texts of the store are UTF8, up to four bytes a character.
    constexpr unsigned kBytesPerChar = 4;
    const int i = fieldIndex(field);
    if (i < 0 || size_t(i) >= m_columns.size())
        return 10;
    const db::ColumnLayout &c = m_columns[size_t(i)];
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Example: a text column of 160 bytes shows 40 wide. A column shorter than four bytes
        // still gets width 1.
        return int(std::max(1u, c.length / kBytesPerChar));
    case SQL_SHORT:
        // For SHORT and LONG, a negative scale selects the other listed width.
        return c.scale < 0 ? 8 : 6;
    case SQL_LONG:
        return c.scale < 0 ? 12 : 11;
    case SQL_INT64:
        return 20;
    case SQL_TYPE_DATE:
        return 10;
    case SQL_TIMESTAMP:
        return 18;
    case SQL_TYPE_TIME:
        return 8;
    case SQL_BLOB:
        return 40;
    default:
        return 10;
    }
}

bool DataSet::isDateField(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0 || size_t(i) >= m_columns.size())
        return false;
    return m_columns[size_t(i)].type == SQL_TYPE_DATE || m_columns[size_t(i)].type == SQL_TIMESTAMP;
}

std::optional<DataSet::Lookup> DataSet::lookup(const QString &field) const
{
    // Looked up upper-case, as setLookup stores them.
    const auto found = m_lookups.constFind(field.toUpper());
    if (found == m_lookups.cend())
        return std::nullopt;
    return *found;
}

int DataSet::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root index has rows or columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataSet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_fields.size()))
        return {};
    const QVariant &v = m_rows[size_t(index.row())][size_t(index.column())];
    // The edit role returns the raw value, so an editor starts from it. Display text comes from a
    // setDisplay function first, otherwise by type through the current regional format. Other
    // roles give nothing.
    if (role == Qt::EditRole)
        return v;
    if (role != Qt::DisplayRole)
        return {};
    const auto display = m_display.constFind(m_fields[index.column()].toUpper());
    if (display != m_display.cend())
        return (*display)(v);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == qMetaTypeId<db::Decimal>()) {
        // Stored amounts are the columns with two decimals; quantities keep their plain form.
        const auto d = v.value<db::Decimal>();
        return d.scale == 2 ? RegionalFormat::current().amountToText(d) : trimmedDecimal(d);
    }
    if (v.typeId() == QMetaType::Double)
        return RegionalFormat::current().numberToText(v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return RegionalFormat::current().dateToText(v.toDate());
    return v.toString();
}

QVariant DataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(m_fields.size()))
        return {};
    // Shows the caption if one is set, else the field name.
    return m_captions.value(m_fields[section], m_fields[section]);
}

Qt::ItemFlags DataSet::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // KOD is never editable in a grid, whatever setReadOnly says.
    if (!m_readOnly.contains(m_fields[index.column()].toUpper()) && m_fields[index.column()].toUpper() != u"KOD")
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSet::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return reported([&] {
        // The edited row becomes current first, because setField and post work only on the current
        // row. This can reopen details through currentRowChanged.
        setCurrentRow(index.row());
        // A failed edit leaves neither the row shown nor the store changed.
        StoreTransaction transaction(*m_connection);
        try {
            setField(m_fields[index.column()], value);
            post();
        } catch (...) {
            // cancel puts the row back, or drops an appended one, before the error goes on to
            // reported. reported then turns it into errorOccurred, and setData returns false with
            // the transaction left uncommitted.
            cancel();
            throw;
        }
        transaction.commit();
    });
}
