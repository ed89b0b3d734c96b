#include "printing/questionwalk.h"

#include "app/checkedwrites.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "rules/scoring.h"
#include "toolkit/printing.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace printing {

int leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(1).toDouble();
    return value > 1e6 ? 1000000 : int(value);
}

QuestionRow readQuestionRow(const db::RecordSet& set)
{
    QuestionRow r;
    r.question = set.field(QStringLiteral("Question"));
    r.a = set.field(QStringLiteral("A"));
    r.b = set.field(QStringLiteral("B"));
    r.c = set.field(QStringLiteral("C"));
    r.d = set.field(QStringLiteral("D"));
    r.answer = set.field(QStringLiteral("Answer"));
    r.notes = set.field(QStringLiteral("Memo"));
    r.chapter = set.field(QStringLiteral("Chapter"));
    r.picture = set.field(QStringLiteral("Picture"));
    r.qnum = leadingNumber(set.field(QStringLiteral("QNUM")));
    return r;
}

QString correctChoice(const QuestionRow& row)
{
    return scoring::correctChoice(row.answer, {row.a, row.b, row.c, row.d});
}

Walk walkQuestions(frmMain* main, QPointer<frmBuild> centre, const std::function<void(const QuestionRow&)>& each)
{
    if (!main->rs)
        return Walk::Whole;
    const db::RecordSetPtr cursor = main->rs->cursor();
    if (!cursor) {
        main->QRT7B->setErrorText(QStringLiteral("the question set could not be read again"));
        return Walk::Refused;
    }
    QPointer<frmMain> window(main);
    const int shownValue = main->ProgressBar1->value();
    Walk walk = Walk::Whole;
    {
        // One read lock for the whole walk. A change the student makes meanwhile (the
        // walk lets events through) ends it and is committed on its own.
        const db::ReadTransaction read(main->QRT7B);
        for (cursor->moveFirst(); !cursor->eof(); cursor->moveNext()) {
            // The read lock is granted even while another program holds the file:
            // the refusal shows on the row.
            if (!cursor->readRow()) {
                walk = Walk::Refused;
                break;
            }
            const QuestionRow row = readQuestionRow(*cursor);
            each(row);
            window->ProgressBar1->setValue(row.qnum);
            QCoreApplication::processEvents();
            if (!window || !centre) {
                walk = Walk::Stopped;
                break;
            }
        }
    }
    if (window)
        window->ProgressBar1->setValue(shownValue);
    return walk;
}

void endPrintout(toolkit::Page& page, Walk walk, db::Connection* connection, const QString& what)
{
    if (walk != Walk::Refused) {
        toolkit::Printing::tell(page.finish(), walk == Walk::Whole);
        return;
    }
    // Part of a print-out is no print-out: nothing of it goes out.
    page.abandon();
    if (connection)
        db::reportRefusal(*connection, what + QStringLiteral(" could not be printed"));
}

} // namespace printing
