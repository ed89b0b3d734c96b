#pragma once
// How the printing centre reads the question window's set: with a cursor of its
// own over the set's rows, so that the question window stays on the question it
// shows, with its position, markers and answer controls in step.
#include <QPointer>
#include <QString>

#include <functional>

class frmMain;
class frmBuild;
namespace db {
class Connection;
class RecordSet;
}
namespace toolkit {
class Page;
}

namespace printing {

// The number a text begins with, made whole; 0 when it begins with none.
int leadingNumber(const QString& text);

// One question as the print-outs read it.
struct QuestionRow {
    QString question, a, b, c, d, answer, notes, chapter, picture;
    int qnum = 0;
};
QuestionRow readQuestionRow(const db::RecordSet& set);

// The text of the choice that the answer letter names ("A" to "D", compared as the
// question window compares answers); empty for any other letter.
QString correctChoice(const QuestionRow& row);

// How a walk over the question set ended.
enum class Walk {
    Whole,    // every row was read and printed
    Stopped,  // a window the walk reads went away in a yield
    Refused,  // the database refused a row (another program holds the file): the
              // reason is the connection's last error; that row was not printed
};

// Walks a cursor of the question window's set from its first row inside one read
// transaction, one row a call of `each`, and yields to the event loop between rows
// (the progress bar shows the row's question number meanwhile and is put back at the
// end). A row the database refuses to read is never printed as an empty question:
// the walk stops there. The read transaction has ended when it returns.
Walk walkQuestions(frmMain* main, QPointer<frmBuild> centre, const std::function<void(const QuestionRow&)>& each);

// Ends a print-out's job as its walk ended: sent (and any failure of the job said),
// or, where rows could not be read, withdrawn, no file put in place, and the
// refusal said as "<what> could not be printed: <reason>".
void endPrintout(toolkit::Page& page, Walk walk, db::Connection* connection,
                 const QString& what = QStringLiteral("The questions"));

} // namespace printing
