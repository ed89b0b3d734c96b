// The commands that start the study modes of the question window from the table
// of contents. Each leaves the key in txtK before it first refers to the question
// window (which reads the key only when it is created; an open one is switched to
// the key where the mode is the key's), shows the question window, presses the
// question window's hidden button for the mode, whose command runs to its end, and
// only then hides the table of contents where the mode asks for it.
#include "contents/frmcontents.h"

#include "app/checkedwrites.h"
#include "editor/editing.h"
#include "database/lettercase.h"
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"
#include "question_window/prompts.h"
#include "terms/frmterms.h"
#include "toolkit/shortening.h"

#include <QPointer>

#include <optional>

namespace {

const QLatin1String kAll{"All"};

bool leavingOrGone(const frmMain* w)
{
    return !w || w->isClosing() || w->leaving();
}

// The question window brought to the front, created on the current key when it is
// not open. nullptr when its opening closed it again at once, or has begun to leave
// (a chapter that is gone or declined, a file that refused it): no command is
// handed to a window on its way out.
frmMain* showQuestionWindow()
{
    frmMain* w = frmMain::ref();
    if (leavingOrGone(w))
        return nullptr;
    w->showWindow();
    return w;
}

// The question window on the key chosen here (a chapter, or "All" for the whole
// bank), brought to the front; created on the key when it is not open. An open
// window reads no key: it would go on with the questions of its own chapter, and
// Exit would record the session under its own key. So the key is opened in it as
// its own chapter box opens one: its key, its questions and a new count together,
// and whatever runs there next runs on the chapter chosen here, as in a window just
// opened on it. A window on that key already keeps its set and its count; a window
// with a change not yet written (or a new question) keeps everything as it is (its
// commands that show another set wait for the change to be written).
// nullptr when nothing more is to be done there: the window's opening closed it,
// or the file refused the chosen chapter (said there), which leaves the window on
// its own chapter, key and set, behind this window, where the same click opens it
// once the file is free.
frmMain* questionWindowOnKey(const QString& key)
{
    QPointer<frmMain> w = frmMain::ref();
    if (leavingOrGone(w))
        return nullptr;
    if (!editor::holdsUnsavedWork(*w) && !db::lettercase::sameText(w->txtK->text(), key)) {
        qw::showKeyInChapterBox(w->cmb1, key);
        w->cmb1_Change();
        if (leavingOrGone(w) || !db::lettercase::sameText(w->txtK->text(), key))
            return nullptr;
    }
    w->showWindow();
    return w;
}

// The question window a report of the last session is printed in: an open one as
// it is; one created for it opens on the last session's chapter, and is closed
// again by the report. The key is lent to the window's opening only: the table of
// contents keeps the chapter the student chose, its highlighted row and the lists
// and counts of that chapter, which the commands pressed after the report act on.
frmMain* questionWindowForReport(frmContents& contents)
{
    if (frmMain::isOpen())
        return showQuestionWindow();
    const QString chosen = contents.txtK->text();
    contents.txtK->setText(contents.txtChapterLook->text());
    frmMain* w = frmMain::ref();
    contents.txtK->setText(chosen);
    if (leavingOrGone(w))
        return nullptr;
    w->showWindow();
    return w;
}

bool stillOpen(const QPointer<frmMain>& w)
{
    return !leavingOrGone(w) && frmMain::openInstance() == w;
}

// The row a list stands on; the list tells of a new row before it has selected it,
// so the current row, not the selection, is the row chosen.
QString chosenText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

// The questions the key holds: the chapter's for a chapter key, the bank's for "All".
// A count the database refuses is no count: it is said, and nothing is returned.
std::optional<int> questionsUnder(db::Connection* conn, const QString& key)
{
    if (!conn)
        return std::nullopt;
    const db::RecordSetPtr n =
        key == kAll ? conn->select(QStringLiteral("SELECT COUNT(*) AS n FROM Questions"))
                    : conn->select(QStringLiteral("SELECT COUNT(*) AS n FROM Questions WHERE UPPER(Chapter) = UPPER(?)"),
                                   {key});
    if (!n) {
        db::reportRefusal(*conn, QStringLiteral("The questions could not be counted"));
        return std::nullopt;
    }
    return n->field(QStringLiteral("n")).toInt();
}

// How a command finds the question window: as it is, on the key chosen here, or,
// for a report, as it is or on the last session's chapter.
enum class Opening { AsItIs, OnKey, ForReport };

// Shows the question window and presses one of its hidden buttons. The pressed
// command may close the question window again (nothing to drill, a declined
// resume) and show the table of contents itself; the table of contents is hidden
// afterwards only while the question window is still there to take its place, so
// the student is never left without a window.
void showAndPress(frmContents& contents, Opening opening, const QString& button, bool hideAfterwards)
{
    QPointer<frmMain> w = opening == Opening::OnKey       ? questionWindowOnKey(contents.txtK->text())
                        : opening == Opening::ForReport ? questionWindowForReport(contents)
                                                        : showQuestionWindow();
    if (!w)
        return;
    w->pressButton(button);
    if (!stillOpen(w))
        return;
    // A box the command showed (the resume's question, a message) belonged to the
    // window that was active when it came, this one, and the window manager gives
    // the focus back to it as the box closes: the question window the command
    // opened is brought to the front and made active again, where the student
    // goes on.
    w->showWindow();
    if (hideAfterwards)
        contents.hide();
}

} // namespace

// The two prints report the last session, whichever chapter is chosen here: the
// report reads the last session's chapter itself.
void frmContents::cmdReport2_Action()
{
    showAndPress(*this, Opening::ForReport, QStringLiteral("cmdReport2"), false);
}

void frmContents::cmdReLoad_Action()
{
    showAndPress(*this, Opening::AsItIs, QStringLiteral("cmdResume2"), false);
}

// The tick stays as the student left it: the report lists the last session's
// chapter's wrongly answered questions where it has any, and none where it has none.
void frmContents::cmdPrint_Action()
{
    showAndPress(*this, Opening::ForReport, QStringLiteral("cmdReport"), false);
}

void frmContents::cmdMistakes_Action()
{
    if (!takeHighlightedRow())
        return;
    showAndPress(*this, Opening::OnKey, QStringLiteral("cmdResume3"), false);
}

void frmContents::PushButton1_Action()
{
    if (!takeHighlightedRow())
        return;
    if (txtUn->text() == QLatin1String("0")) {
        toolkit::message(QStringLiteral("There are no unanswered questions for ") + toolkit::nameInBox(txtK->text())
                         + QStringLiteral(" ."));
        return;
    }
    showAndPress(*this, Opening::OnKey, QStringLiteral("cmdUnanswered"), true);
}

void frmContents::PushButton2_Action()
{
    if (!takeHighlightedRow())
        return;
    showAndPress(*this, Opening::OnKey, QStringLiteral("cmdElephant"), true);
}

void frmContents::List2_DoubleClick()
{
    const QString text = chosenText(List2);
    // The empty rows between the questions lead nowhere.
    if (text.isEmpty())
        return;
    txtQuestion->setText(text);
    showAndPress(*this, Opening::OnKey, QStringLiteral("cmdFindFast"), false);
}

// ---- choosing the key ----

void frmContents::List1_Change()
{
    const QString text = chosenText(List1);
    txtChapter->setText(text);
    txtNewChapter->setText(text);
    cmdDelete->setEnabled(!txtChapter->text().isEmpty());
    cmdLoadChapter->setEnabled(txtChapter->text() != kAll);
    txtK->setText(text);
    m_keyFromElsewhere = false;
    cmdGet->press();
}

bool frmContents::takeHighlightedRow()
{
    const int row = m_keyFromElsewhere ? selectedRow() : -1;
    const QString text = row >= 0 ? List1->item(row)->text() : QString();
    if (!text.isEmpty() && (txtK->text() != text || txtChapter->text() != text))
        List1_Change();
    else if (m_statisticsRefused)
        // Counts the file refused before (said then) are read now: the commands
        // rely on them, and the box shows them again.
        cmdGet->press();
    return !m_statisticsRefused;
}

bool frmContents::Reset_MouseDown(int, int)
{
    cmdLoadChapter->setEnabled(false);
    txtK->setText(kAll);
    txtChapter->setText(kAll);
    m_keyFromElsewhere = false;
    cmdGet->press();
    return false;
}

void frmContents::List1_MouseEnter()
{
    List1->setCursor(Qt::PointingHandCursor);
}

// ---- opening the question window on the key ----

void frmContents::List1_DoubleClick()
{
    // The row double-clicked is the chapter opened. A double-click on the row
    // already chosen changes no selection, and the key may have been set since
    // from elsewhere (the last session's chapter on the return from the question
    // window, "Find All"): the row is made the key again, with its counts.
    const QString row = chosenText(List1);
    if (!row.isEmpty() && (txtK->text() != row || txtChapter->text() != row)) {
        List1_Change();
        // The file refused the row's counts (said): its own count would be refused too.
        if (m_statisticsRefused)
            return;
    }
    const std::optional<int> held = questionsUnder(QRT7B.get(), txtK->text());
    if (!held)
        return;
    if (*held == 0) {
        // A row whose chapter another program has deleted since the list was read
        // names no chapter: said, and nothing opened or offered.
        if (txtK->text() != kAll) {
            const std::optional<QString> chapter = storedChapter(txtK->text());
            if (!chapter)
                return;
            if (chapter->isEmpty()) {
                toolkit::message(editor::chooseAnotherChapter(txtK->text()));
                // The list no longer offers the chapter that is gone.
                LoadList();
                return;
            }
        }
        if (!qw::askToAddQuestions(txtK->text()))
            return;
    }
    // An empty chapter whose question is declined a second time in the question
    // window comes back to this window by the question window's delayed exit.
    QPointer<frmMain> w = showQuestionWindow();
    if (stillOpen(w))
        hide();
}

void frmContents::cmdLoadChapter_Action()
{
    if (!takeHighlightedRow())
        return;
    if (txtChapter->text().isEmpty()) {
        toolkit::message(QStringLiteral("There is no chapter selected. Please create or select a chapter first."));
        return;
    }
    QPointer<frmMain> w = questionWindowOnKey(txtK->text());
    if (stillOpen(w))
        hide();
}

void frmContents::cmdLoadAll_Action()
{
    cmdLoadChapter->setEnabled(false);
    txtK->setText(kAll);
    txtChapter->setText(kAll);
    m_keyFromElsewhere = false;
    cmdGet->press();
    // The file refused the statistics (said): the bank's count would be refused too.
    if (m_statisticsRefused)
        return;
    const std::optional<int> held = questionsUnder(QRT7B.get(), kAll);
    if (!held)
        return;
    if (*held == 0) {
        toolkit::message(QStringLiteral("Does not appear to be any questions available.  Please make sure you "
                                        "have created a chapter and have added questions."));
        return;
    }
    QPointer<frmMain> w = questionWindowOnKey(kAll);
    if (stillOpen(w))
        hide();
}

// ---- other windows and leaving ----

void frmContents::cmdTerms_Action()
{
    // A library whose opening the file refused has closed again.
    if (frmTerms* terms = frmTerms::ref())
        terms->showWindow();
}

void frmContents::cmdExit_Action()
{
    // The program ends without recording a session; an open question window is
    // closed first so that it leaves no position marked behind it. A question
    // being edited there is not dropped without the student's word.
    toolkit::Window::quitIfAllowed([] {
        if (frmMain* w = frmMain::openInstance())
            w->closeWindow();
    });
}

// The close box of the program's first window is its Exit: the program ends, after
// every window has agreed (a question being edited asks). Without this the window
// would go and leave the program running with nothing on the screen. The window
// stays until the program's end takes it, or stays open when a window refused.
bool frmContents::Event_CancelClose()
{
    cmdExit_Action();
    return true;
}

// A key pressed on "Find All" goes on to its default handling.
bool frmContents::Reset_KeyDown(const QString&) { return false; }
// The list needs nothing when it opens.
void frmContents::List2_Open() {}
