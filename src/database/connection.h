#pragma once
// One connection to the question database file. Every window that works with
// data owns one; record sets keep their connection alive while they exist.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class RecordSet;
using RecordSetPtr = std::shared_ptr<RecordSet>;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The file name of the question database in the application's folder.
    static const QString kFileName;
    // The message shown when the application's database cannot be opened.
    static const QString kOpenFailedMessage;
    // What the student is told when another program holds the file past the busy
    // wait, after what could not be done ("The question could not be saved: ...").
    static const QString kBusyReason;
    // What kBusyReason begins with: what happened, without what to do about it, for
    // a refusal that the student cannot simply try again (the program is ending).
    static const QString kBusyCause;
    // The same for a file that SQLite may only read now (it was moved or deleted
    // while open, or it or its folder was made read-only): said plainly, not in
    // SQLite's words ("attempt to write a readonly database").
    static const QString kReadOnlyReason;

    // Why an opening failed: the file cannot be opened for writing (missing,
    // unreadable, read-only, in a folder that cannot be written), or it is not the
    // question database (not a database at all, empty, a table or column missing),
    // or another program holds it busy past the busy wait (a refused read: the file
    // is as good as before, and the next try may well succeed).
    enum class Failure { None, CannotOpen, Damaged, Busy };

    // Opens an existing file read-write (never creates it), busy timeout set, with
    // the Unicode-aware UPPER and LIKE. Refuses a file SQLite can only read and one
    // whose schema lacks a table or column the program uses; refusing creates and
    // changes nothing. nullptr on failure, with the kind in *failure and in *error
    // "path: reason", or for a damaged file the reason alone ("table Questions has no
    // column Snoop", "the file is empty").
    static std::shared_ptr<Connection> open(const QString& path, QString* error = nullptr,
                                            Failure* failure = nullptr);
    // "The database QRT7B.rsd is damaged: <reason>."
    static QString damagedMessage(const QString& fileName, const QString& reason);

    // A statement that SQLite refuses because the file is damaged ("database disk
    // image is malformed", "file is not a database") marks the file as damaged for
    // every connection to it: from then on they refuse every change, so that
    // nothing is written into a damaged file. The observer is told once per file,
    // with SQLite's reason; it is the layer above that says so to the student.
    using DamageObserver = std::function<void(const QString& path, const QString& reason)>;
    static void setDamageObserver(DamageObserver observer);
    // Why the file of this connection is damaged, or empty text while it is not
    // known to be.
    QString damage() const;
    // Tests run as root, for whom no file is read-only: with this on, open() asks
    // SQLite for a read-only connection, which the same check then refuses.
    static void openReadOnlyForTests(bool readOnly);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a select and returns its rows as a record set standing on the first row,
    // or nullptr when the database rejects the statement. Values are bound to the
    // statement's ? placeholders in order. A plain select over one table gives an
    // editable set; anything else (joins, aggregates, DISTINCT) a read-only one.
    RecordSetPtr select(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows. false (and lastError) when rejected;
    // a rejected statement changes nothing. Without params the text may hold
    // several statements separated by semicolons.
    bool exec(const QString& sql, const QVariantList& params = {});
    // Adds one row to the table with only the named columns set (text trimmed,
    // colours as "#rrggbb"); every other column keeps its default (empty text).
    bool insert(const QString& table, const QList<QPair<QString, QVariant>>& columns);

    // Transactions for changes of many rows: begin() ... commit() commits once.
    // Nested begin()/commit() pairs join the outer transaction. commit() with no
    // open transaction is a harmless success, so a single change may always be
    // followed by commit(); do not call commit() per row inside a batch.
    // A rollback inside a nested pair rolls back the whole transaction, and the
    // outer commit() then fails. A COMMIT the database refuses (another program
    // reads the file past the busy wait) is rolled back at once: commit() returns
    // false with the reason, the connection holds no lock, and nothing of the
    // refused change is stored by a later commit.
    bool begin();
    bool commit();
    bool rollback();
    // True while SQLite holds a transaction open on this connection, a read
    // transaction included.
    bool inTransaction() const;

    // A read transaction for a walk that only reads (see ReadTransaction): begins
    // only where no transaction is open, and returns its ticket, or 0 when it began
    // nothing. endRead() ends it with a rollback, so it can never store anything;
    // a ticket whose read was ended already is a harmless no-op. A write on the
    // connection (begin() or a changing statement) ends the read first, so that
    // the write is committed on its own and no read can carry it.
    quint64 beginRead();
    void endRead(quint64 ticket);

    // The file's data version: it moves when another connection commits a change to
    // the file, not for this connection's own changes. -1 when it cannot be read.
    std::int64_t dataVersion();

    // Rows changed by the last exec, insert, update or delete.
    int changes() const;
    // The rowid of the row the last successful insert on this connection added.
    qint64 lastInsertRowid() const;
    // What went wrong last, with the statement it went wrong in ("... [statement]"),
    // in SQLite's own words: for the error output.
    QString lastError() const;
    // The same without the statement: what the student is told. A file held busy by
    // another program is said in plain words (kBusyReason), not SQLite's, and so is
    // a file that can no longer be written (kReadOnlyReason).
    QString lastReason() const;
    // Whether what went wrong last is another program holding the file: a refusal
    // that waiting may end, unlike a file that cannot be written at all.
    bool lastRefusedAsBusy() const;
    sqlite3* handle() const;
    QString path() const;
    // Sets the last error to a reason of the program's own, for a change the
    // program itself refuses (a row that is not there).
    void setErrorText(const QString& reason);

    // The table's columns as the schema spells them, in table order; empty when
    // there is no such table. The table name is matched without regard to case.
    // A read of the schema that the database refuses (another program holds the
    // file) is no missing table: it gives empty, *refused true and the reason as
    // the last error.
    QStringList tableColumns(const QString& table, bool* refused = nullptr);
    // The schema's spelling of a column of the table, or empty when it has none
    // (or, with *refused true, when the schema could not be read).
    QString resolveColumn(const QString& table, const QString& column, bool* refused = nullptr);

private:
    friend class RecordSet;
    Connection(sqlite3* handle, const QString& path);

    // Prepares (or takes from the cache) a statement; nullptr on error. The
    // statement is reset and its bindings cleared before it is handed out.
    sqlite3_stmt* cached(const QString& sql);
    // Runs a prepared statement with the values bound, to completion.
    bool run(sqlite3_stmt* stmt, const QVariantList& params, bool forWrite);
    void setError(const QString& context);
    // Refuses a change of a file known to be damaged: true (and the reason as the
    // last error) when it must not run.
    bool refuseChangeOfDamagedFile();

    sqlite3* db_ = nullptr;
    QString path_;
    QString lastError_;
    QString lastStatement_;   // where lastError_ happened, if in a statement
    int lastCode_ = 0;        // SQLite's primary result code of lastError_, 0 for our own
    // Ends an open read transaction (for a write about to run).
    void endOpenRead();

    int depth_ = 0;
    bool doomed_ = false;   // an inner rollback ended the outer transaction
    quint64 readTicket_ = 0;   // the open read transaction, 0 for none
    quint64 lastTicket_ = 0;
    int changes_ = 0;
    QHash<QString, sqlite3_stmt*> statements_;
    QHash<QString, QStringList> columns_;   // keyed by upper-cased table name
};

// Commits on commit(), rolls back when it goes out of scope uncommitted.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return open_; }
    bool commit();

private:
    Connection& connection_;
    bool open_ = false;
};

// One read lock and one snapshot for a walk that only reads (printing, a search for
// a row), rather than one per row. Begins only where no transaction is open, ends
// when it goes out of scope with a rollback: it never commits, so no one's writes
// go out with it. A write made while it is open ends it first (Connection::beginRead).
class ReadTransaction {
public:
    explicit ReadTransaction(std::shared_ptr<Connection> connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    std::shared_ptr<Connection> connection_;
    quint64 ticket_ = 0;
};

// One column of every row the statement selects, in its order, read whole under
// one read lock; nothing where the file refused the select or any of its rows (a
// row not read is no empty value). The refusal stays the connection's last error.
std::optional<QStringList> readColumn(const std::shared_ptr<Connection>& connection, const QString& sql,
                                      const QString& column);

// A set of values bound to one placeholder, so that a statement reads or writes all
// of them at once rather than one statement each: "... IN " + kBoundList, with the
// list as the bound value. Texts stay texts and rowids numbers.
inline constexpr QLatin1String kBoundList{"(SELECT value FROM json_each(?))"};
QString boundList(const QStringList& texts);
QString boundList(const QSet<qint64>& rows);

} // namespace db
