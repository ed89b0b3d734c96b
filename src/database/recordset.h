#pragma once
// The rows of one select. A set over one table keeps only the rowids of its rows,
// in order, and reads the row it stands on when a column is asked for, so a set
// over a large bank costs memory for its rowids, not for its texts. The rowid is
// the key of every edit and delete: rows have no usable ID of their own.
//
// Outside a transaction each row read takes and drops the connection's read lock,
// so that a set left standing on a row never blocks another window's commit. A
// walk over thousands of rows (printing, statistics) reads several times faster
// inside begin() ... commit(), where the lock is taken once.

#include "database/connection.h"
#include "database/rowids.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

namespace db {

class RecordSet {
public:
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    int rowCount() const;
    // Past the last row (always true for an empty set).
    bool eof() const;
    // Before the first row (always true for an empty set).
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    // 0-based index of the current row, -1 when the set stands on no row.
    int position() const;
    // Stands on the row with that index; false (and no move) when out of range.
    bool moveTo(int index);
    // The current row is read from the file again at the next read: another
    // connection may have changed it since.
    void reread() { loadedPos_ = -1; }
    // Reads the row the set stands on, where it has not been read yet. false when
    // the database refused the read (another program holds the file past the busy
    // wait, a damaged page), with the reason as the connection's last error: such a
    // row is never taken as read. Its fields read as empty text, which is no row's
    // content, and the next read asks the file again. true on no row, on a row that
    // is gone and for a read-only set, whose values were read with the select.
    bool readRow() const;

    // The column's value as text, by name without regard to letter case; empty text
    // when the set stands on no row, the row was deleted or the set has no such column.
    QString field(const QString& column) const;
    // The raw value (text, integer, real, blob); an invalid QVariant where field() is empty.
    QVariant value(const QString& column) const;
    // A colour column read back as a colour (invalid QColor when empty or unreadable).
    QColor color(const QString& column) const;
    bool hasColumn(const QString& column) const;
    // The set's columns as the select names them.
    QStringList columnNames() const;

    // The table the set selects from (empty for a read-only set) and whether its
    // rows can be edited and deleted.
    QString table() const;
    bool editable() const;

    // Begins changing the current row; setField() collects the new values (text
    // trimmed, colours as "#rrggbb", an invalid value as empty text) and update()
    // writes them to the row by its rowid. cancelEdit() forgets them.
    void edit();
    void setField(const QString& column, const QVariant& value);
    bool update();
    void cancelEdit();
    bool editing() const;
    // Deletes the current row by its rowid. The set keeps its place: the deleted row
    // reads as empty text and moveNext() goes on to the row after it, so that
    // "delete, commit, move next" walks delete every row of the set.
    bool deleteRecord();

    // A second cursor over the same rows, standing on the first row: a walk that
    // only reads (printing, reports) moves it and leaves this set where it stands.
    // nullptr when the rows cannot be read again.
    std::shared_ptr<RecordSet> cursor() const;

    // The rowid of the current row, -1 when on none (or for a read-only set).
    qint64 rowid() const;
    // The rowid of the row at that index, -1 outside the set (or for a read-only set).
    qint64 rowidAt(int index) const;
    // Whether both sets hold the same rows of the same table in the same order: one
    // selection made again. Never true for a read-only set, whose rows are unknown.
    bool sameRowsAs(const RecordSet& other) const;
    // Memory the set holds for its rows, in bytes (for measurements).
    size_t rowMemory() const;

private:
    friend class Connection;
    RecordSet() = default;
    void loadRow() const;
    int columnIndex(const QString& column) const;
    bool onRow() const { return pos_ >= 0 && pos_ < rowCount(); }

    std::shared_ptr<Connection> conn_;
    QString table_;                  // as written in the select; empty when read-only
    QStringList columns_;
    QHash<QString, int> index_;      // upper-cased column name -> index

    // editable sets
    RowIds rowids_;
    sqlite3_stmt* rowStmt_ = nullptr;   // SELECT <columns> FROM <table> WHERE rowid = ?

    // read-only sets: every value, row after row
    QVector<QVariant> values_;
    int readOnlyRows_ = 0;

    int pos_ = 0;
    // The row the set stands on, copied out of the statement in one buffer so that
    // a walk reading one column per row converts only that column.
    struct Cell {
        int type = 0;        // sqlite3 fundamental type; 0 when the row is gone
        size_t offset = 0;   // text and blobs: bytes in rowBytes_
        size_t size = 0;
        qint64 integer = 0;
        double real = 0;
    };
    mutable int loadedPos_ = -1;
    mutable bool refused_ = false;   // the last read of the current row was refused
    mutable std::vector<Cell> cells_;
    mutable std::string rowBytes_;

    bool editing_ = false;
    QList<QPair<QString, QVariant>> pending_;
};

// Colour values: stored as "#rrggbb"; "&hRRGGBB" text and 0xRRGGBB numbers read too.
QString colorText(const QColor& color);
QColor toColor(const QVariant& stored);
// The value a column assignment writes: text trimmed, colours as text, nothing as "".
QVariant writeValue(const QVariant& value);

} // namespace db
