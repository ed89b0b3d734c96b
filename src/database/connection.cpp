#include "database/connection.h"

#include "database/busywait.h"
#include "database/lettercase.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/settingswatch.h"
#include "database/sqlvalues.h"

#include <QColor>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <sqlite3.h>

#include <unistd.h>

#include <utility>

namespace db {

const QString Connection::kFileName = QStringLiteral("QRT7B.rsd");
const QString Connection::kOpenFailedMessage = QStringLiteral("Cannot open the database.  Aborting.");
const QString Connection::kBusyCause = QStringLiteral("another program is using the question file");
const QString Connection::kBusyReason =
    kBusyCause + QStringLiteral(". Nothing was changed; please try again in a moment");
const QString Connection::kReadOnlyReason = QStringLiteral(
    "the question file cannot be written: it was moved or deleted, or it or its folder is read-only");

namespace {
// Statements kept prepared per connection for exec() and insert().
constexpr int kStatementCacheSize = 64;
} // namespace

namespace detail {

int bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QColor: {
        const QByteArray utf8 = colorText(value.value<QColor>()).toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant read(sqlite3_stmt* stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, index));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, index);
        return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, index)));
    }
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(stmt, index)));
    }
    }
}

QString text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

QString quoteName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace detail

// ---------------------------------------------------------------------------

Connection::Connection(sqlite3* handle, const QString& path) : db_(handle), path_(path) {}

Connection::~Connection()
{
    for (sqlite3_stmt* stmt : std::as_const(statements_))
        sqlite3_finalize(stmt);
    // An uncommitted transaction is rolled back by closing.
    sqlite3_close_v2(db_);
}

namespace {

bool g_readOnlyForTests = false;

// The first table or column the program uses that the file lacks, as the student
// is told it; empty when every one is there. Reads the schema, never the rows.
// A read of the schema that is refused sets *refused and says nothing of the file.
QString missingFromSchema(Connection& conn, bool* refused)
{
    const QStringList& tables = schema::tables();
    const QList<QStringList>& columns = schema::columnsOfTables();
    for (qsizetype t = 0; t < tables.size(); ++t) {
        if (conn.tableColumns(tables[t], refused).isEmpty())
            return *refused ? QString() : QStringLiteral("there is no table %1").arg(tables[t]);
        for (const QString& column : columns[t])
            if (conn.resolveColumn(tables[t], column).isEmpty())
                return QStringLiteral("table %1 has no column %2").arg(tables[t], column);
    }
    return QString();
}

// Changes go through a journal beside the file: a folder that cannot be written
// refuses every change as surely as a read-only file does.
bool folderWritable(const QString& path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

} // namespace

void Connection::openReadOnlyForTests(bool readOnly) { g_readOnlyForTests = readOnly; }

namespace {
// The files found damaged in this run, by path, with SQLite's reason.
QHash<QString, QString>& damagedFiles()
{
    static QHash<QString, QString> files;
    return files;
}
Connection::DamageObserver& damageObserver()
{
    static Connection::DamageObserver observer;
    return observer;
}
} // namespace

void Connection::setDamageObserver(DamageObserver observer) { damageObserver() = std::move(observer); }

QString Connection::damage() const { return damagedFiles().value(path_); }

bool Connection::refuseChangeOfDamagedFile()
{
    const QString reason = damage();
    if (reason.isEmpty())
        return false;
    setErrorText(reason);
    return true;
}

QString Connection::damagedMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("The database %1 is damaged: %2.").arg(fileName, reason);
}

std::shared_ptr<Connection> Connection::open(const QString& path, QString* error, Failure* failure)
{
    auto fail = [&](Failure kind, const QString& reason) -> std::shared_ptr<Connection> {
        if (error)
            *error = kind == Failure::CannotOpen ? path + QLatin1String(": ") + reason : reason;
        if (failure)
            *failure = kind;
        return nullptr;
    };
    if (failure)
        *failure = Failure::None;

    sqlite3* handle = nullptr;
    // No SQLITE_OPEN_CREATE: a missing file is a failure, never a new empty database.
    const int flags = g_readOnlyForTests ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Several windows hold connections to the same file, and another program
        // may hold it: a statement waits for their locks before giving up.
        busywait::install(handle);
        sqlite3_extended_result_codes(handle, 1);
        // sqlite3 reads the file lazily: make it show now that it is a database.
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString reason =
            QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        switch (rc & 0xFF) {
        case SQLITE_NOTADB:
            return fail(Failure::Damaged, QStringLiteral("the file is not a database"));
        case SQLITE_CORRUPT:
            return fail(Failure::Damaged, reason);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            qWarning().noquote() << path + QLatin1String(": ") + reason;
            return fail(Failure::Busy, kBusyReason);
        default:
            return fail(Failure::CannotOpen, reason);
        }
    }
    std::shared_ptr<Connection> conn(new Connection(handle, path));

    // SQLite opens an empty file as a database without tables; it is no question bank.
    if (QFileInfo(path).size() == 0)
        return fail(Failure::Damaged, QStringLiteral("the file is empty"));
    bool refused = false;
    // Damage met while the schema is read is told by this opening's failure, not
    // a second time by the observer.
    DamageObserver observer = std::exchange(damageObserver(), DamageObserver());
    const QString missing = missingFromSchema(*conn, &refused);
    damageObserver() = std::move(observer);
    if (refused) {
        // Another program took the file after the first read: the schema could
        // not be read, which says nothing of whether the file is whole.
        qWarning().noquote() << path + QLatin1String(": ") + conn->lastError();
        switch (conn->lastCode_) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return fail(Failure::Busy, conn->lastReason());
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return fail(Failure::Damaged, conn->lastReason());
        default:
            return fail(Failure::CannotOpen, conn->lastReason());
        }
    }
    if (!missing.isEmpty())
        return fail(Failure::Damaged, missing);
    // SQLite falls back to reading a file it may not write, and would then refuse
    // every change: the student's answers would be lost without a word.
    if (sqlite3_db_readonly(handle, "main") != 0)
        return fail(Failure::CannotOpen, QStringLiteral("the file can only be read"));
    if (!folderWritable(path))
        return fail(Failure::CannotOpen, QStringLiteral("its folder cannot be written"));
    if (!lettercase::install(handle))
        return fail(Failure::CannotOpen, QString::fromUtf8(sqlite3_errmsg(handle)));
    watchSettings(handle);
    return conn;
}

void Connection::setError(const QString& context)
{
    lastError_ = QString::fromUtf8(sqlite3_errmsg(db_));
    lastStatement_ = context;
    const int code = sqlite3_errcode(db_) & 0xFF;
    lastCode_ = code;
    if ((code == SQLITE_CORRUPT || code == SQLITE_NOTADB) && !damagedFiles().contains(path_)) {
        damagedFiles().insert(path_, lastError_);
        if (damageObserver())
            damageObserver()(path_, lastError_);
    }
}

void Connection::setErrorText(const QString& reason)
{
    lastError_ = reason;
    lastStatement_.clear();
    lastCode_ = 0;
}

QString Connection::lastError() const
{
    if (lastStatement_.isEmpty())
        return lastError_;
    return lastError_ + QLatin1String(" [") + lastStatement_ + QLatin1Char(']');
}

QString Connection::lastReason() const
{
    // SQLite's "database is locked" tells the student neither what happened nor
    // what to do; its words stay on the error output (lastError).
    if (lastRefusedAsBusy())
        return kBusyReason;
    if (lastCode_ == SQLITE_READONLY)
        return kReadOnlyReason;
    return lastError_;
}

bool Connection::lastRefusedAsBusy() const
{
    return lastCode_ == SQLITE_BUSY || lastCode_ == SQLITE_LOCKED;
}
sqlite3* Connection::handle() const { return db_; }
QString Connection::path() const { return path_; }
int Connection::changes() const { return changes_; }
qint64 Connection::lastInsertRowid() const { return db_ ? qint64(sqlite3_last_insert_rowid(db_)) : -1; }

sqlite3_stmt* Connection::cached(const QString& sql)
{
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        sqlite3_reset(it.value());
        sqlite3_clear_bindings(it.value());
        return it.value();
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
        != SQLITE_OK) {
        setError(sql);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!stmt) {   // only blanks or a comment
        setErrorText(QStringLiteral("empty statement"));
        return nullptr;
    }
    if (statements_.size() >= kStatementCacheSize) {
        for (sqlite3_stmt* old : std::as_const(statements_))
            sqlite3_finalize(old);
        statements_.clear();
    }
    statements_.insert(sql, stmt);
    return stmt;
}

bool Connection::run(sqlite3_stmt* stmt, const QVariantList& params, bool forWrite)
{
    // A change made while a walk reads must not join the read transaction: the
    // walk ends it with a rollback.
    if (!sqlite3_stmt_readonly(stmt) && refuseChangeOfDamagedFile())
        return false;
    if (readTicket_ != 0 && !sqlite3_stmt_readonly(stmt))
        endOpenRead();
    if (params.size() != sqlite3_bind_parameter_count(stmt)) {
        setErrorText(QStringLiteral("%1 values for %2 placeholders")
                         .arg(params.size())
                         .arg(sqlite3_bind_parameter_count(stmt)));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (detail::bind(stmt, i + 1, forWrite ? writeValue(params[i]) : params[i]) != SQLITE_OK) {
            setError(QString());
            sqlite3_reset(stmt);
            return false;
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        setError(QString::fromUtf8(sqlite3_sql(stmt)));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return false;
    }
    changes_ = sqlite3_changes(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return true;
}

bool Connection::exec(const QString& sql, const QVariantList& params)
{
    if (!params.isEmpty()) {
        sqlite3_stmt* stmt = cached(sql);
        return stmt && run(stmt, params, false);
    }
    // Without values the text may be a script of several statements.
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    const char* end = next + utf8.size();
    bool ranAny = false;
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, next, int(end - next), &stmt, &tail) != SQLITE_OK) {
            setError(sql);
            sqlite3_finalize(stmt);
            return false;
        }
        next = tail;
        if (!stmt)
            continue;
        const bool ok = run(stmt, {}, false);
        sqlite3_finalize(stmt);
        if (!ok)
            return false;
        ranAny = true;
    }
    if (!ranAny) {
        setErrorText(QStringLiteral("empty statement"));
        return false;
    }
    return true;
}

QStringList Connection::tableColumns(const QString& table, bool* refused)
{
    if (refused)
        *refused = false;
    const QString key = table.toUpper();
    auto it = columns_.constFind(key);
    if (it != columns_.constEnd())
        return it.value();
    QStringList names;
    static const QString sql = QStringLiteral("SELECT name FROM pragma_table_info(?)");
    sqlite3_stmt* stmt = nullptr;
    // The table name goes in as a bound value, never as statement text.
    int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray utf8 = table.toUtf8();
        sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            names << detail::text(detail::read(stmt, 0));
    }
    if (rc != SQLITE_DONE) {
        // Refused: no answer about the table, so no empty list taken as "no table".
        setError(sql);
        sqlite3_finalize(stmt);
        if (refused)
            *refused = true;
        return QStringList();
    }
    sqlite3_finalize(stmt);
    if (!names.isEmpty())
        columns_.insert(key, names);
    return names;
}

QString Connection::resolveColumn(const QString& table, const QString& column, bool* refused)
{
    const QStringList names = tableColumns(table, refused);
    for (const QString& name : names)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

bool Connection::insert(const QString& table, const QList<QPair<QString, QVariant>>& columns)
{
    bool refused = false;
    if (tableColumns(table, &refused).isEmpty()) {
        if (!refused)
            setErrorText(QLatin1String("no such table: ") + table);
        return false;
    }
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : columns) {
        const QString name = resolveColumn(table, column);
        if (name.isEmpty()) {
            setErrorText(QStringLiteral("table %1 has no column named %2").arg(table, column));
            return false;
        }
        names << detail::quoteName(name);
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(detail::quoteName(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(detail::quoteName(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    sqlite3_stmt* stmt = cached(sql);
    return stmt && run(stmt, values, true);
}

namespace {

// Runs a statement that returns nothing, once. Transactions begin and end with every
// answer: their statements are prepared once, not at each use.
bool stepOnce(sqlite3_stmt* stmt)
{
    if (!stmt)
        return false;
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

bool Connection::begin()
{
    if (depth_ > 0) {
        ++depth_;
        return true;
    }
    if (refuseChangeOfDamagedFile())
        return false;
    if (readTicket_ != 0)
        endOpenRead();
    doomed_ = false;
    if (!stepOnce(cached(QStringLiteral("BEGIN")))) {
        setError(QStringLiteral("BEGIN"));
        return false;
    }
    depth_ = 1;
    return true;
}

bool Connection::commit()
{
    if (depth_ > 1) {
        --depth_;
        return true;
    }
    depth_ = 0;
    if (doomed_) {
        // An inner part rolled the whole transaction back: the outer one has
        // nothing left to commit and must not report success.
        doomed_ = false;
        setErrorText(QStringLiteral("the change was rolled back"));
        return false;
    }
    // Nothing open (or only a walk's read): every change is already durable.
    if (sqlite3_get_autocommit(db_) || readTicket_ != 0)
        return true;
    if (!stepOnce(cached(QStringLiteral("COMMIT")))) {
        setError(QStringLiteral("COMMIT"));
        // SQLite keeps the transaction open after a refused COMMIT, with its lock:
        // the refused change would go out with the next commit, and every begin()
        // would fail meanwhile. It is given up here, keeping the reason.
        if (!sqlite3_get_autocommit(db_)) {
            const QString reason = lastError_;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            lastError_ = reason;
            lastStatement_ = QStringLiteral("COMMIT");
        }
        return false;
    }
    return true;
}

quint64 Connection::beginRead()
{
    if (depth_ > 0 || readTicket_ != 0 || !sqlite3_get_autocommit(db_))
        return 0;
    if (!stepOnce(cached(QStringLiteral("BEGIN"))))
        return 0;   // the walk reads row by row instead
    readTicket_ = ++lastTicket_;
    return readTicket_;
}

void Connection::endRead(quint64 ticket)
{
    if (ticket != 0 && ticket == readTicket_)
        endOpenRead();
}

void Connection::endOpenRead()
{
    readTicket_ = 0;
    // Nothing was written inside it (a write ends it first): a rollback only lets
    // go of the read lock.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::int64_t Connection::dataVersion()
{
    sqlite3_stmt* stmt = cached(QStringLiteral("PRAGMA data_version"));
    if (!stmt)
        return -1;
    const std::int64_t version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_reset(stmt);
    return version;
}

bool Connection::rollback()
{
    doomed_ = depth_ > 1;
    depth_ = 0;
    readTicket_ = 0;
    if (sqlite3_get_autocommit(db_))
        return true;
    if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setError(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool Connection::inTransaction() const { return !sqlite3_get_autocommit(db_); }

// ---------------------------------------------------------------------------

namespace {

struct PlainSelect {
    QString columns;   // "*" or a list of names
    QString table;
    QString rest;      // WHERE / ORDER BY / LIMIT, as written
};

// Recognises "SELECT <names or *> FROM <table> [WHERE ...] [ORDER BY ...] [LIMIT ...]":
// the statements whose rows can be addressed by rowid.
bool parsePlainSelect(const QString& sql, PlainSelect* out)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*select\s+(\*|[A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s+from\s+([A-Za-z_]\w*)(.*?)[\s;]*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression restStart(
        QStringLiteral(R"(^(\s*|\s+(where|order|limit)\b.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression notPlain(
        QStringLiteral(R"(\b(group\s+by|having|union|intersect|except|join)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(sql);
    if (!m.hasMatch())
        return false;
    const QString rest = m.captured(3);
    if (!restStart.match(rest).hasMatch() || notPlain.match(rest).hasMatch())
        return false;
    static const QRegularExpression reserved(QStringLiteral(R"(^(distinct|all)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString firstColumn = m.captured(1).section(QLatin1Char(','), 0, 0).trimmed();
    if (reserved.match(firstColumn).hasMatch())
        return false;
    out->columns = m.captured(1);
    out->table = m.captured(2);
    out->rest = rest;
    return true;
}

// A set without an order of its own lists its rows in table order. SQLite scans
// the table in that order, but a select of rowids alone may walk an index of the
// table instead (Questions and Mark have some), in the index's order: the order is
// said, which costs nothing where the table is scanned anyway. A limit takes the
// first rows in that order (the markers of the first positions), so the order goes
// before it.
QString inTableOrder(const QString& rest)
{
    static const QRegularExpression ordered(QStringLiteral(R"(\border\s+by\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression limit(QStringLiteral(R"(\blimit\b)"), QRegularExpression::CaseInsensitiveOption);
    if (ordered.match(rest).hasMatch())
        return rest;
    const QRegularExpressionMatch limited = limit.match(rest);
    if (!limited.hasMatch())
        return rest + QStringLiteral(" ORDER BY rowid");
    return rest.left(limited.capturedStart()) + QStringLiteral("ORDER BY rowid ") + rest.mid(limited.capturedStart());
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql, bool persistent)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                           &stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

bool bindAll(sqlite3_stmt* stmt, const QVariantList& params)
{
    if (params.size() != sqlite3_bind_parameter_count(stmt))
        return false;
    for (int i = 0; i < params.size(); ++i)
        if (detail::bind(stmt, i + 1, params[i]) != SQLITE_OK)
            return false;
    return true;
}

} // namespace

RecordSetPtr Connection::select(const QString& sql, const QVariantList& params)
{
    RecordSetPtr set(new RecordSet);
    set->conn_ = shared_from_this();

    PlainSelect plain;
    if (parsePlainSelect(sql, &plain)) {
        sqlite3_stmt* ids = prepare(db_, QLatin1String("SELECT rowid FROM ") + plain.table + inTableOrder(plain.rest), false);
        sqlite3_stmt* row = ids ? prepare(db_,
                                          QLatin1String("SELECT ") + plain.columns + QLatin1String(" FROM ")
                                              + plain.table + QLatin1String(" WHERE rowid = ?"),
                                          true)
                                : nullptr;
        if (ids && row) {
            if (!bindAll(ids, params)) {
                setErrorText(QStringLiteral("%1 values for %2 placeholders")
                                 .arg(params.size())
                                 .arg(sqlite3_bind_parameter_count(ids)));
                sqlite3_finalize(ids);
                sqlite3_finalize(row);
                return nullptr;
            }
            int rc;
            while ((rc = sqlite3_step(ids)) == SQLITE_ROW)
                set->rowids_.push_back(sqlite3_column_int64(ids, 0));
            if (rc != SQLITE_DONE) {
                setError(sql);
                sqlite3_finalize(ids);
                sqlite3_finalize(row);
                return nullptr;
            }
            sqlite3_finalize(ids);
            set->rowids_.finish();
            set->rowStmt_ = row;
            set->table_ = plain.table;
            for (int i = 0; i < sqlite3_column_count(row); ++i)
                set->columns_ << QString::fromUtf8(sqlite3_column_name(row, i));
        } else {
            // Not addressable by rowid (a view, say): fall through to a read-only set.
            sqlite3_finalize(ids);
            sqlite3_finalize(row);
        }
    }

    if (!set->rowStmt_) {
        sqlite3_stmt* stmt = prepare(db_, sql, false);
        if (!stmt) {
            setError(sql);
            return nullptr;
        }
        if (!bindAll(stmt, params)) {
            setErrorText(QStringLiteral("%1 values for %2 placeholders")
                             .arg(params.size())
                             .arg(sqlite3_bind_parameter_count(stmt)));
            sqlite3_finalize(stmt);
            return nullptr;
        }
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i)
            set->columns_ << QString::fromUtf8(sqlite3_column_name(stmt, i));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                set->values_.push_back(detail::read(stmt, i));
            ++set->readOnlyRows_;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) {
            setError(sql);
            return nullptr;
        }
    }

    for (int i = 0; i < set->columns_.size(); ++i) {
        const QString key = set->columns_[i].toUpper();
        if (!set->index_.contains(key))
            set->index_.insert(key, i);
    }
    return set;
}

// ---------------------------------------------------------------------------

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    open_ = connection_.begin();
}

Transaction::~Transaction()
{
    if (open_)
        connection_.rollback();
}

bool Transaction::commit()
{
    if (!open_)
        return false;
    // Closed either way: a refused commit has been rolled back by the connection,
    // so there is nothing left for the destructor to roll back.
    open_ = false;
    return connection_.commit();
}

ReadTransaction::ReadTransaction(std::shared_ptr<Connection> connection) : connection_(std::move(connection))
{
    if (connection_)
        ticket_ = connection_->beginRead();
}

ReadTransaction::~ReadTransaction()
{
    if (connection_)
        connection_->endRead(ticket_);
}

std::optional<QStringList> readColumn(const std::shared_ptr<Connection>& connection, const QString& sql,
                                      const QString& column)
{
    if (!connection)
        return std::nullopt;
    const ReadTransaction read(connection);
    const RecordSetPtr rows = connection->select(sql);
    if (!rows)
        return std::nullopt;
    QStringList values;
    for (; !rows->eof(); rows->moveNext()) {
        if (!rows->readRow())
            return std::nullopt;
        values << rows->field(column);
    }
    return values;
}

namespace {

template <class Values>
QString jsonList(const Values& values)
{
    QJsonArray list;
    for (const auto& value : values)
        list.append(value);
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

} // namespace

QString boundList(const QStringList& texts)
{
    return jsonList(texts);
}

QString boundList(const QSet<qint64>& rows)
{
    return jsonList(rows);
}

} // namespace db
