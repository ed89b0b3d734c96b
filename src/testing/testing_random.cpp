// Random tests: from the current chapter or the whole bank through the
// number-of-questions dialog, and from several chapters on the panel canChapters.
//
// The count is read as a whole number of one or more and bound as the statement's
// LIMIT, and chapter names are bound one placeholder each, so that no typed text
// and no chapter name (quotes and all) becomes statement text. A new test starts at
// its first position and goes on with the session's count: a position that holds a
// question answered in this count is marked answered, every other position is open,
// so that each question counts once; a statement that fails, or a draw that finds no
// question, keeps the set the window had.
#include "question_window/frmmain.h"

#include "app/checkedwrites.h"
#include "database/selections.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frminput.h"

#include <QListWidget>

#include <optional>

namespace {

const QLatin1String kDialogTitle{"How Many Questions Would Like For This Test?"};
const QLatin1String kNoSet{"Error: Record Set returns NIL"};
const QLatin1String kNoQuestions{"There are no questions to choose from."};
const QLatin1String kNoChapters{"Choose at least one chapter for the test."};

using db::selections::isWholeBank;

// The count a command is to use, or nothing (the student has been told why).
std::optional<qint32> countFrom(const QString& text)
{
    const QuestionCount count = readQuestionCount(text);
    if (count.check == CountCheck::Ok)
        return count.value;
    toolkit::message(questionCountMessage(count.check));
    return std::nullopt;
}

// The count the number-of-questions dialog handed over through the search box. It
// is taken out of the box, so that the next search starts from an empty box rather
// than from the count.
std::optional<qint32> takeCount(frmMain& w)
{
    const std::optional<qint32> count = countFrom(w.txtInput->text());
    w.txtInput->clear();
    return count;
}

db::RecordSetPtr drawFromChapter(db::Connection& conn, const QString& key, qint32 count)
{
    return conn.select(QStringLiteral("SELECT * FROM Questions WHERE UPPER(Chapter) = UPPER(?) "
                                      "order by random() limit ?"),
                       {key, count});
}

db::RecordSetPtr drawFromBank(db::Connection& conn, qint32 count)
{
    return conn.select(QStringLiteral("select * from Questions order by random() limit ?"), {count});
}

void openCountDialog(const QString& mode)
{
    frmInput* dialog = frmInput::ref();
    dialog->showWindow();
    dialog->lblTitle->setText(kDialogTitle);
    dialog->txtTrace->setText(mode);
}

} // namespace

// The drawn set becomes the window's test, standing on its first question. The
// score counters go on, and so does what they counted: the markers follow the
// questions answered in this count to their positions in the test, and only the
// positions of other questions are open to count.
static bool startTest(frmMain& w, const db::RecordSetPtr& set)
{
    // The count dialog is a window of its own and may still be open when a change
    // of the question on show begins: the test waits until the change is written.
    if (w.positionHeld())
        return false;
    if (!set) {
        db::reportRefusalAs(*w.QRT7B, kNoSet);
        return false;
    }
    if (set->rowCount() == 0) {
        toolkit::message(kNoQuestions);
        return false;
    }
    // The session's counters go on through a random test (a chapter switch is what
    // starts them again), so what was answered before stays answered in it.
    // A refusal to read what the set on show had answered is said by it: no test.
    if (!w.startNewSet(set))
        return false;
    w.showPosition();
    return true;
}

// ================= the number-of-questions dialog =================

bool frmMain::_RandomFromCurrent_Action()
{
    openCountDialog(frmInput::kRandomChapter);
    return false;
}

bool frmMain::_RandomAll_Action()
{
    openCountDialog(frmInput::kRandomAll);
    return false;
}

// The hidden "Input" button, which nothing shows or presses: ten questions of the
// current chapter at once, and the dialog to ask for another number.
void frmMain::cmdInput_Action()
{
    openCountDialog(frmInput::kRandomChapter);
    if (!QRT7B)
        return;
    const QString key = txtK->text();
    startTest(*this, isWholeBank(key) ? drawFromBank(*QRT7B, 10) : drawFromChapter(*QRT7B, key, 10));
}

// Registered under a name no menu item bears.
bool frmMain::_Untitled1_Action()
{
    return true;
}

void frmMain::CallRandomChapter()
{
    const std::optional<qint32> count = takeCount(*this);
    if (!count || !QRT7B)
        return;
    // With the whole bank open, the current "chapter" is the whole bank.
    const QString key = txtK->text();
    startTest(*this, isWholeBank(key) ? drawFromBank(*QRT7B, *count) : drawFromChapter(*QRT7B, key, *count));
}

void frmMain::CallRandomAll()
{
    const std::optional<qint32> count = takeCount(*this);
    if (!count || !QRT7B)
        return;
    if (!startTest(*this, drawFromBank(*QRT7B, *count)))
        return;
    txtK->setText(QStringLiteral("All"));
    showRenumberItems(true);
}

// ================= the several-chapters test =================

void frmMain::cmdCreate_Action()
{
    const QuestionCount count = readQuestionCount(txtNum->text());
    if (count.check != CountCheck::Ok) {
        toolkit::message(questionCountMessage(count.check));
        txtNum->clear();
        txtNum->setFocus(Qt::OtherFocusReason);
        return;
    }

    // One placeholder per chosen chapter; each side folded by the same UPPER.
    QVariantList values;
    QStringList placeholders;
    for (int row = 0; row < List12->count(); ++row) {
        const QString name = List12->item(row)->text().trimmed();
        if (name.isEmpty() || values.contains(name))
            continue;
        values << name;
        placeholders << QStringLiteral("UPPER(?)");
    }
    if (values.isEmpty()) {
        toolkit::message(kNoChapters);
        return;
    }
    values << count.value;
    if (!QRT7B)
        return;
    const db::RecordSetPtr set
        = QRT7B->select(QStringLiteral("select * from questions where UPPER(chapter) in (")
                            + placeholders.join(QStringLiteral(", "))
                            + QStringLiteral(") order by random() limit ?"),
                        values);
    if (!startTest(*this, set))
        return; // the panel stays open
    showWindow();
    Canvas1->show();
    canChapters->hide();
}

bool frmMain::txtNum_KeyDown(const QString& key)
{
    if (key == QLatin1String("\r"))
        cmdCreate->press();
    return false;
}

void frmMain::cmdHelp_Action()
{
    if (cmdHelp->text() == QLatin1String("Help")) {
        toolkit::Speech::say(QStringLiteral("To make a random test from multiple chapters, double click on a chapter "
                                            "title in the left list box and it will transfer to the right list box."),
                             false);
        toolkit::Speech::say(QStringLiteral("Then enter the number of questions you would like to select from your "
                                            "chapters."),
                             false);
        toolkit::Speech::say(QStringLiteral("Finally, click the Create Test Button."), false);
        cmdHelp->setText(QStringLiteral("Stop"));
    } else {
        toolkit::Speech::say(QStringLiteral(" "), true);
        cmdHelp->setText(QStringLiteral("Help"));
    }
}

void frmMain::List12_Open()
{
    // Dragged text may be dropped here; the drop itself changes nothing.
    List12->setAcceptDrops(true);
    List12->viewport()->setAcceptDrops(true);
    List12->setDragDropMode(QAbstractItemView::DragDrop);
}
