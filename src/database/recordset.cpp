/*
 * Implements the record set, a cursor over either rowids read through a per-row statement
 * (editable) or a flat array of values (read-only). pos_ runs from -1 (before the first row) to
 * rowCount() (past the last), and every move drops pending edits. On an editable set, a column
 * read calls loadRow(), which fetches the row by rowid into cells_ and rowBytes_ once per
 * position. The cached row is dropped by reread() or by a write, which resets loadedPos_. update()
 * and deleteRecord() run the connection's cached statements keyed by rowid.
 */
#include "database/recordset.h"

#include "database/sqlvalues.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace db {

RecordSet::~RecordSet()
{
    sqlite3_finalize(rowStmt_);
}

// The copy prepares its own statement from the same SQL, so moving or reading it never resets the
// bindings of this set's statement. Its pos_ starts at 0 and loadedPos_ at -1, so it stands on the
// first row with nothing read.
std::shared_ptr<RecordSet> RecordSet::cursor() const
{
    std::shared_ptr<RecordSet> copy(new RecordSet);
    copy->conn_ = conn_;
    copy->table_ = table_;
    copy->columns_ = columns_;
    copy->index_ = index_;
    if (rowStmt_) {
        if (sqlite3_prepare_v3(conn_->handle(), sqlite3_sql(rowStmt_), -1, SQLITE_PREPARE_PERSISTENT,
                               &copy->rowStmt_, nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(copy->rowStmt_);
            return nullptr;
        }
        copy->rowids_ = rowids_;
    } else {
        copy->values_ = values_;
        copy->readOnlyRows_ = readOnlyRows_;
    }
    return copy;
}

int RecordSet::rowCount() const
{
    return rowStmt_ ? int(rowids_.size()) : readOnlyRows_;
}

bool RecordSet::eof() const { return rowCount() == 0 || pos_ >= rowCount(); }
bool RecordSet::bof() const { return rowCount() == 0 || pos_ < 0; }

void RecordSet::moveFirst() { pos_ = 0; cancelEdit(); }
void RecordSet::moveLast() { pos_ = rowCount() - 1; cancelEdit(); }

void RecordSet::moveNext()
{
    // Stops at rowCount(), so repeated moves past the end keep eof() true. movePrevious() likewise
    // stops at -1.
    if (pos_ < rowCount())
        ++pos_;
    cancelEdit();
}

void RecordSet::movePrevious()
{
    if (pos_ >= 0)
        --pos_;
    cancelEdit();
}

int RecordSet::position() const { return onRow() ? pos_ : -1; }

bool RecordSet::moveTo(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    pos_ = index;
    cancelEdit();
    return true;
}

int RecordSet::columnIndex(const QString& column) const
{
    // index_ holds upper-cased names, so "chapter" and "CHAPTER" find the same column.
    return index_.value(column.toUpper(), -1);
}

bool RecordSet::hasColumn(const QString& column) const { return columnIndex(column) >= 0; }
QStringList RecordSet::columnNames() const { return columns_; }
QString RecordSet::table() const { return rowStmt_ ? table_ : QString(); }
bool RecordSet::editable() const { return rowStmt_ != nullptr; }

// Callers make sure rowStmt_ is set and the set stands on a row. The cells are cleared before the
// step, so a row that is gone (SQLITE_DONE) leaves no cells. Texts and blobs share one buffer. For
// a row of "ab", 7 and "xyz", rowBytes_ is "abxyz", with offsets 0 and 2 and the integer kept in
// its cell.
void RecordSet::loadRow() const
{
    if (loadedPos_ == pos_)
        return;
    cells_.clear();
    rowBytes_.clear();
    // A statement must be reset before new values can be bound to it.
    sqlite3_reset(rowStmt_);
    sqlite3_bind_int64(rowStmt_, 1, rowids_[size_t(pos_)]);
    const int rc = sqlite3_step(rowStmt_);
    // A row that cannot be read (a busy file, a damaged page) is a refusal, not an
    // empty row: it is not kept as loaded, so the next read asks again, and
    // readRow() tells it to whoever must not act on empty fields.
    refused_ = rc != SQLITE_ROW && rc != SQLITE_DONE;
    if (refused_)
        conn_->setError(QString::fromUtf8(sqlite3_sql(rowStmt_)));
    loadedPos_ = refused_ ? -1 : pos_;
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(rowStmt_);
        cells_.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            Cell& cell = cells_[size_t(i)];
            cell.type = sqlite3_column_type(rowStmt_, i);
            if (cell.type == SQLITE_INTEGER) {
                cell.integer = sqlite3_column_int64(rowStmt_, i);
            } else if (cell.type == SQLITE_FLOAT) {
                cell.real = sqlite3_column_double(rowStmt_, i);
            } else if (cell.type != SQLITE_NULL) {
                const char* data = cell.type == SQLITE_BLOB
                    ? static_cast<const char*>(sqlite3_column_blob(rowStmt_, i))
                    : reinterpret_cast<const char*>(sqlite3_column_text(rowStmt_, i));
                cell.offset = rowBytes_.size();
                cell.size = size_t(sqlite3_column_bytes(rowStmt_, i));
                if (cell.size)
                    rowBytes_.append(data, cell.size);
            }
        }
    }
    // Reset at once: a statement left standing on a row would hold a read lock
    // that keeps the other windows' connections from committing.
    sqlite3_reset(rowStmt_);
}

bool RecordSet::readRow() const
{
    if (!rowStmt_ || !onRow())
        return true;
    loadRow();
    return !refused_;
}

QVariant RecordSet::value(const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0 || !onRow())
        return QVariant();
    // The values are laid out row after row. With 3 columns, row 2 and column 1 are at 2*3+1 = 7.
    if (!rowStmt_)
        return values_[pos_ * columns_.size() + index];
    loadRow();
    if (size_t(index) >= cells_.size())   // a deleted row holds nothing
        return QVariant();
    const Cell& cell = cells_[size_t(index)];
    switch (cell.type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(cell.integer));
    case SQLITE_FLOAT:
        return QVariant(cell.real);
    case SQLITE_BLOB:
        return QVariant(QByteArray(rowBytes_.data() + cell.offset, qsizetype(cell.size)));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(rowBytes_.data() + cell.offset, qsizetype(cell.size)));
    default:
        return QVariant();
    }
}

// A text cell is decoded straight from the row buffer without building a QVariant. Every other
// case goes through value().
QString RecordSet::field(const QString& column) const
{
    const int index = columnIndex(column);
    if (rowStmt_ && index >= 0 && onRow()) {
        loadRow();
        if (size_t(index) < cells_.size() && cells_[size_t(index)].type == SQLITE_TEXT) {
            const Cell& cell = cells_[size_t(index)];
            return QString::fromUtf8(rowBytes_.data() + cell.offset, qsizetype(cell.size));
        }
    }
    return detail::text(value(column));
}

QColor RecordSet::color(const QString& column) const
{
    return toColor(value(column));
}

qint64 RecordSet::rowid() const
{
    return rowStmt_ && onRow() ? rowids_[size_t(pos_)] : -1;
}

qint64 RecordSet::rowidAt(int index) const
{
    return rowStmt_ && index >= 0 && index < rowCount() ? rowids_[size_t(index)] : -1;
}

// Requires the very same connection object and compares table names without regard to case. The
// rowids are then compared one by one, so the same rows in another order are not the same.
bool RecordSet::sameRowsAs(const RecordSet& other) const
{
    if (!rowStmt_ || !other.rowStmt_ || conn_ != other.conn_ || rowids_.size() != other.rowids_.size()
        || table_.compare(other.table_, Qt::CaseInsensitive) != 0)
        return false;
    for (size_t i = 0; i < rowids_.size(); ++i) {
        if (rowids_[i] != other.rowids_[i])
            return false;
    }
    return true;
}

size_t RecordSet::rowMemory() const
{
    // Counts the rowid blocks and the QVariant slots of a read-only set, not the texts those
    // values point to.
    return rowids_.memory() + size_t(values_.capacity()) * sizeof(QVariant);
}

void RecordSet::edit()
{
    editing_ = true;
    pending_.clear();
}

void RecordSet::cancelEdit()
{
    editing_ = false;
    pending_.clear();
}

bool RecordSet::editing() const { return editing_; }

// A second value for a column replaces the first, whatever its letter case, so each column is
// assigned once. Values are converted by writeValue() as they arrive.
void RecordSet::setField(const QString& column, const QVariant& value)
{
    editing_ = true;
    for (auto& [name, pendingValue] : pending_) {
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            pendingValue = writeValue(value);
            return;
        }
    }
    pending_.append({column, writeValue(value)});
}

bool RecordSet::update()
{
    // The pending values are taken before cancelEdit(), so the edit state ends whether the write
    // succeeds or fails.
    const auto pending = pending_;
    cancelEdit();
    if (!rowStmt_ || !onRow()) {
        conn_->setErrorText(QStringLiteral("the record set stands on no row that can be changed"));
        return false;
    }
    if (pending.isEmpty())
        return true;
    QStringList assignments;
    QVariantList values;
    for (const auto& [column, value] : pending) {
        bool refused = false;
        // Each column is resolved before anything is written, so an unknown column fails the whole
        // update with no partial write.
        const QString name = conn_->resolveColumn(table_, column, &refused);
        if (name.isEmpty()) {
            if (!refused)   // a schema that could not be read has said why
                conn_->setErrorText(QStringLiteral("table %1 has no column named %2").arg(table_, column));
            return false;
        }
        assignments << detail::quoteName(name) + QLatin1String(" = ?");
        values << value;
    }
    // The rowid goes last because it binds the final ? of the WHERE clause.
    values << rowids_[size_t(pos_)];
    sqlite3_stmt* stmt = conn_->cached(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                           .arg(detail::quoteName(table_), assignments.join(QLatin1String(", "))));
    // Forces the next read to fetch the row from the file, whether the write took effect or not.
    loadedPos_ = -1;
    if (!stmt || !conn_->run(stmt, values, false))
        return false;
    // No row changed means the rowid no longer exists.
    if (conn_->changes_ != 1) {
        conn_->setErrorText(QStringLiteral("the row is gone"));
        return false;
    }
    return true;
}

bool RecordSet::deleteRecord()
{
    cancelEdit();
    if (!rowStmt_ || !onRow()) {
        conn_->setErrorText(QStringLiteral("the record set stands on no row that can be deleted"));
        return false;
    }
    sqlite3_stmt* stmt =
        conn_->cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(detail::quoteName(table_)));
    loadedPos_ = -1;
    // Succeeds only when exactly one row was removed.
    return stmt && conn_->run(stmt, {rowids_[size_t(pos_)]}, false) && conn_->changes_ == 1;
}

// ---------------------------------------------------------------------------

QString colorText(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexRgb) : QString();
}

QColor toColor(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QColor();
    if (stored.typeId() == QMetaType::QColor)
        return stored.value<QColor>();
    bool isNumber = false;
    const qlonglong number = stored.toLongLong(&isNumber);
    // Only non-text numbers take this path and keep their low 24 bits, so 0x1FF8000 gives #ff8000.
    // A QString "255" goes on to the text rules.
    if (isNumber && stored.typeId() != QMetaType::QString)
        return QColor::fromRgb(QRgb(number & 0xFFFFFF));
    QString text = stored.toString().trimmed();
    // "&hFF8000" becomes "#FF8000" before the hex test.
    if (text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("&c"), Qt::CaseInsensitive))
        text = QLatin1Char('#') + text.mid(2);
    // Exactly six hex digits are required, so "#FFF" is not taken as hex and falls to the decimal
    // test, where it fails.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (hex.match(text).hasMatch())
        return QColor::fromString(text);
    bool decimal = false;
    const qlonglong value = text.toLongLong(&decimal);
    // Decimal text such as "255" gives #0000ff. Negative numbers give an invalid colour.
    if (decimal && value >= 0)
        return QColor::fromRgb(QRgb(value & 0xFFFFFF));
    return QColor();
}

QVariant writeValue(const QVariant& value)
{
    // Null and invalid values become empty text, colours become "#rrggbb" (empty when invalid),
    // byte arrays are kept raw, and everything else becomes trimmed text, so the number 12 is
    // written as "12".
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QColor)
        return colorText(value.value<QColor>());
    if (value.typeId() == QMetaType::QByteArray)
        return value;
    return value.toString().trimmed();
}

} // namespace db
