// One answer on a bank of any size (100,000 questions by default): from the choice to the next question
// on show, with the memory marks and the position marker committed.
// bench_answer [BANK]  (the bank is generated when the file is missing)
//
// The question window is opened on the whole bank in "Turbo-Answer", where a choice
// runs the check, the Answer step and Next in one go. The choice is the letter of
// the choice (it checks at once; a click on a choice's picture waits for Timer3's
// 1 ms first). Measured at the first, the middle and the last positions, because
// finding the position's marker used to cost a walk over every marker before it.
//
// Each answer is timed in turns with the bare statements it needs (the marks and the
// marker in one transaction, the next question's row and marker read), prepared once,
// and the ratio of the two is printed; the goal is at most 1.5. BENCH_RUNS=1 gives a
// single run for callgrind.
//
// Every run is a first answer: the question's marks and its marker are put back as
// the bank had them before each run, on both sides, so that each run writes what a
// student's first answer to the question writes. The program's pictures are staged
// with the bank when the build has them (bench/run.sh builds them), as on a student's
// machine.

#include "benchsupport.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "rules/scoring.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
const int kRuns = bench::runs(15);

// The bare statements one answer needs, prepared once: the marks and the position
// marker updated in one transaction, then the next question's row and its marker read
// with every column decoded.
struct Bare {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* marks = nullptr;
    sqlite3_stmt* marker = nullptr;
    sqlite3_stmt* question = nullptr;
    sqlite3_stmt* nextMarker = nullptr;

    bool prepare(sqlite3* handle, const QStringList& columns)
    {
        db = handle;
        QStringList assignments;
        for (const QString& column : columns)
            assignments << QStringLiteral("\"%1\" = ?").arg(column);
        const QByteArray update =
            QStringLiteral("UPDATE Questions SET %1 WHERE rowid = ?").arg(assignments.join(QLatin1String(", "))).toUtf8();
        return sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, update.constData(), -1, &marks, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "UPDATE Mark SET XX = 'X' WHERE rowid = ?", -1, &marker, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT * FROM Questions WHERE rowid = ?", -1, &question, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT * FROM Mark WHERE rowid = ?", -1, &nextMarker, nullptr) == SQLITE_OK;
    }
    ~Bare()
    {
        for (sqlite3_stmt* s : {begin, commit, marks, marker, question, nextMarker})
            sqlite3_finalize(s);
    }
    static bool run(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }
    static size_t readRow(sqlite3_stmt* s, qint64 rowid)
    {
        size_t bytes = 0;
        sqlite3_bind_int64(s, 1, rowid);
        if (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0, n = sqlite3_column_count(s); i < n; ++i)
                bytes += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                           sqlite3_column_bytes(s, i)).size();
        }
        sqlite3_reset(s);
        return bytes;
    }
    bool answer(const QStringList& values, qint64 questionRow, qint64 markerRow, qint64 nextRow, qint64 nextMarkerRow)
    {
        if (!run(begin))
            return false;
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values[i].toUtf8();
            sqlite3_bind_text(marks, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(marks, int(values.size()) + 1, questionRow);
        sqlite3_bind_int64(marker, 1, markerRow);
        const bool ok = run(marks) && run(marker) && run(commit);
        return ok && readRow(question, nextRow) + readRow(nextMarker, nextMarkerRow) > 0;
    }
};
} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(argc, argv);
    if (!staged)
        return 1;
    const QString path = staged->path();
    const QString resources = QStringLiteral(HALVORAN_APP_RESOURCES);
    const bool pictures = QFileInfo(resources).isDir()
        && QFile::link(resources, QDir(staged->folder()).filePath(QStringLiteral("Resources")));
    {
        auto conn = db::Connection::open(path);
        if (!conn || !conn->exec(QStringLiteral("UPDATE Settings1 SET state = 'Turbo-Answer'"))) {
            std::fprintf(stderr, "cannot set the answer mode\n");
            return 1;
        }
    }

    auto check = db::Connection::open(path);
    const db::RecordSetPtr total = check ? check->select(QStringLiteral("select count(*) as n from Questions")) : nullptr;
    const int questions = total ? total->field(QStringLiteral("n")).toInt() : 0;
    if (questions < 2) {
        std::fprintf(stderr, "the bank needs at least two questions\n");
        return 1;
    }

    // Without the table of contents the window opens on the whole bank.
    frmMain* w = frmMain::ref();
    if (!w->rs || w->positionCount() != questions) {
        std::fprintf(stderr, "the window did not open on the bank\n");
        return 1;
    }
    // The first, the middle and the last positions that have a next question.
    QList<int> positions;
    for (int position : {1, 2, 10, questions / 2, questions - 1})
        if (position >= 1 && position < questions && !positions.contains(position))
            positions << position;

    std::printf("bank: %s, %d questions; whole bank open in Turbo-Answer; pictures %s; medians of %d interleaved "
                "runs\n\n",
                qPrintable(staged->source()), questions, pictures ? "staged" : "missing", kRuns);
    std::printf("%-44s %10s %10s %7s\n", "", "ms", "bare ms", "ratio");
    auto bareConn = db::Connection::open(path);
    for (int position : positions) {
        // What the bare statements need: the rows of this question and marker and of the next ones.
        w->moveToPosition(position + 1);
        const qint64 nextRow = w->rs->rowid();
        const qint64 nextMarkerRow = w->wq->rowid();
        w->moveToPosition(position);
        const qint64 questionRow = w->rs->rowid();
        const qint64 markerRow = w->wq->rowid();
        const bool right = scoring::isRight(w->rs->field(QStringLiteral("Answer")), QLatin1Char('A'));
        QStringList columns, values, before;
        for (const auto& [column, value] : scoring::memoryMarks(right, QLatin1Char('A'))) {
            columns << column;
            values << value;
            before << w->rs->field(column);
        }
        QStringList restore;
        for (const QString& column : columns)
            restore << QStringLiteral("\"%1\" = ?").arg(column);
        const QString unanswer =
            QStringLiteral("UPDATE Questions SET %1 WHERE rowid = ?").arg(restore.join(QLatin1String(", ")));
        QVariantList unanswerValues;
        for (const QString& value : before)
            unanswerValues << value;
        unanswerValues << questionRow;
        Bare bare;
        if (!bareConn || !bare.prepare(bareConn->handle(), columns)) {
            std::fprintf(stderr, "cannot prepare the bare statements\n");
            return 1;
        }
        bool bareOk = true;
        const bench::Pair p = bench::interleavedMs(
            // The bare statements first, so that the window's answer is the last one run and checked below.
            kRuns, [&] { bareOk = bare.answer(values, questionRow, markerRow, nextRow, nextMarkerRow) && bareOk; },
            [&] { w->lblA_MouseDown(0, 0); },
            [&] {
                // A fresh, unanswered position each run, so that every run counts, and
                // the question's marks as they were, so that every run writes them.
                check->exec(QStringLiteral("UPDATE Mark SET XX = '' WHERE ID = ?"), {QString::number(position)});
                check->exec(unanswer, unanswerValues);
                w->moveToPosition(position);
                w->showPosition();
            });
        // The run must have done the whole road.
        const bool moved = w->txtSet->text() == QString::number(position + 1);
        const db::RecordSetPtr marker =
            check->select(QStringLiteral("select XX from Mark where ID = ?"), {QString::number(position)});
        bool marked = marker && marker->field(QStringLiteral("XX")) == QLatin1String("X");
        const db::RecordSetPtr question =
            check->select(QStringLiteral("select * from Questions where rowid = ?"), {questionRow});
        for (int i = 0; i < columns.size(); ++i)
            marked = marked && question && question->field(columns[i]) == values[i];
        if (!moved || !marked || !bareOk) {
            std::fprintf(stderr, "the answer at position %d did not finish\n", position);
            return 1;
        }
        std::printf("%-44s %10.3f %10.3f %6.2fx\n",
                    qPrintable(QStringLiteral("choice to next question, position %1").arg(position)), p.b, p.a,
                    p.b / p.a);
    }

    // For comparison: what finding the marker by re-selecting every marker and walking
    // from the first one to the position costs on its own.
    auto conn = db::Connection::open(path);
    QList<int> walks;
    for (int position : {1, questions / 2, questions - 1})
        if (position >= 1 && !walks.contains(position))
            walks << position;
    for (int position : walks) {
        const QString id = QString::number(position);
        const double ms = bench::medianMs(kRuns, [&] {
            db::RecordSetPtr marks = conn->select(db::schema::kMarks);
            while (!marks->eof() && marks->field(QStringLiteral("ID")) != id)
                marks->moveNext();
        });
        std::printf("%-52s %10.2f\n",
                    qPrintable(QStringLiteral("(a marker walk to position %1, not done)").arg(position)), ms);
    }
    toolkit::Window::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
