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
class RecordSet;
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

// Walks a cursor of the question window's set from its first row inside one read
// transaction, one row a call of `each`, and yields to the event loop between rows
// (the progress bar shows the row's question number meanwhile and is put back at the
// end). Returns false when the walk stopped because a window went away in a yield.
bool walkQuestions(frmMain* main, QPointer<frmBuild> centre, const std::function<void(const QuestionRow&)>& each);

} // namespace printing
