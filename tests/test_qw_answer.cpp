// Answering in the question window: the memory marks an answer writes, counting a
// position once in every answer mode, the score, the verdict shown and spoken per
// mode, the position markers, the answer-mode commands, Cheat, a choice on an empty
// set and the counters of a resumed saved test.
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "rules/scoring.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

using testsupport::scalar;

const QString kChapter = QStringLiteral("The Earth in Space");
// These four texts are the answer modes exactly as the window stores and shows them; modeCommands
// compares txtOption and the Settings1 state column against them character for character, so a
// change in spelling or case here breaks those comparisons.
const QString kUse = QStringLiteral("Use Answer Button");
const QString kBypass = QStringLiteral("Bypass Answer Button");
const QString kTurbo = QStringLiteral("Turbo-Answer");
const QString kDontTell = QStringLiteral("Don't Tell Me How I'm Doing");

// Writes the mode into the state field of the current settings row and commits it, so that a
// window opened afterwards reads it. A failed QVERIFY here returns only from this helper, not from
// the calling test.
void storeMode(db::Connection& conn, const QString& mode)
{
    const db::RecordSetPtr set = conn.select(db::schema::kSettings);
    set->edit();
    set->setField(QStringLiteral("state"), mode);
    QVERIFY(set->update());
    QVERIFY(conn.commit());
}

// Opens the question window on the chapter with the answer mode stored beforehand.
frmMain* openIn(db::Connection& conn, const QString& mode, const QString& key = kChapter)
{
    // The mode must be committed before the window opens, because the window reads it while it
    // opens.
    storeMode(conn, mode);
    return testsupport::openQuestionWindowOn(key);
}

// One question of the bank. rowid is the SQLite row id, read through the alias r, and is the key
// marksOf uses.
struct Question {
    qint64 rowid;
    QString text, answer;
    // The order A, B, C, D lets an answer letter index this list directly: letter minus 'A', so
    // "C" gives 2.
    QStringList choices; // A..D
};

// Lists a chapter's questions in rowid order. The tests rely on this being the order the window
// shows them: after one move on, txtQuestion equals questions[1].text.
QList<Question> chapterQuestions(db::Connection& conn, const QString& chapter = kChapter)
{
    QList<Question> list;
    const db::RecordSetPtr set =
        conn.select(QStringLiteral("select rowid as r, * from Questions where Chapter = ? order by rowid"), {chapter});
    // The null check on the record set means a failed select yields an empty list.
    for (; set && !set->eof(); set->moveNext()) {
        list << Question{set->field(QStringLiteral("r")).toLongLong(), set->field(QStringLiteral("Question")),
                         set->field(QStringLiteral("Answer")),
                         {set->field(QStringLiteral("A")), set->field(QStringLiteral("B")),
                          set->field(QStringLiteral("C")), set->field(QStringLiteral("D"))}};
    }
    return list;
}

// Reads the five memory columns of one row, one scalar query per column. Only the table name is
// spliced into the SQL; the rowid is bound. Returning a hash lets a single QCOMPARE check all five
// marks against an expected hash.
QHash<QString, QString> marksOf(db::Connection& conn, const QString& table, qint64 rowid)
{
    QHash<QString, QString> marks;
    for (const char* column : {"X", "Elephant", "E", "Snoop", "Remember"})
        marks.insert(QLatin1String(column),
                     scalar(conn, QStringLiteral("select %1 from %2 where rowid = ?").arg(QLatin1String(column), table),
                            {rowid}));
    return marks;
}

// Takes the right letter from the window's own answer box and uppercases it, so a stored "c" gives
// 'C'. This relies on the box holding at least one character.
QChar rightLetter(frmMain* w)
{
    return w->txtAnswer->text().at(0).toUpper();
}

// Picks the first of A to D that is not the right letter. Right "A" gives 'B'; any other right
// letter gives 'A'.
QChar wrongLetter(frmMain* w)
{
    for (QChar letter : {QChar('A'), QChar('B'), QChar('C'), QChar('D')})
        if (letter != rightLetter(w))
            return letter;
    return QChar('A');
}

// A timer the window started runs now, as the event loop would run it.
void settle(frmMain* w) { testsupport::settleTimers(w); }

// The student clicks the picture of the letter; Timer3 chooses it a moment later.
void clickChoice(frmMain* w, QChar letter)
{
    testsupport::clickLetter(w, letter);
    QVERIFY(w->Timer3->isRunning());
    settle(w);
}

// The four score-box texts as shown. They are compared as strings, so a percentage is checked
// exactly as displayed: 2 right of 3 shows "66", not "67".
struct Score {
    QString correct, incorrect, count, score;
};

// Reads the correct, incorrect and count boxes and the percentage box in one go, so each check
// sees them as they stood at the same moment.
Score scoreBox(frmMain* w)
{
    return {w->txtCorrect->text(), w->txtIncorrect->text(), w->txtCount1->text(), w->txtScore->text()};
}

// r: right choice, w: wrong choice, a: Answer, n: Next, b: Back; blanks are ignored.
void play(frmMain* w, const QString& script)
{
    // Every letter of the script is one user action. Settling after each step lets timers the
    // window starts, such as a Turbo move to the next position, finish before the next step reads
    // the right letter.
    for (QChar step : script) {
        switch (step.unicode()) {
        case 'r': clickChoice(w, rightLetter(w)); break;
        case 'w': clickChoice(w, wrongLetter(w)); break;
        case 'a': w->cmdAnswer2->press(); break;
        case 'n': w->cmdNext->press(); break;
        case 'b': w->cmdPrevious->press(); break;
        // Blanks and unknown characters skip both the settle and the invariant check.
        default: continue;
        }
        settle(w);
        // The check runs after every step, so a double count shows up at the step that caused it,
        // not only in the final totals.
        const Score s = scoreBox(w);
        // A position counts once: the verdicts never outnumber the positions answered.
        QVERIFY2(s.correct.toInt() + s.incorrect.toInt() <= s.count.toInt(),
                 qPrintable(QStringLiteral("after '%1': %2 + %3 > %4").arg(step).arg(s.correct, s.incorrect, s.count)));
    }
}

} // namespace

// Each test function builds its own application folder and database. Windows, the message log and
// quit requests are reset between test functions and between data rows, so no state carries over.
class TestQwAnswer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    // Recorded speech is cleared before every test function and every data row.
    void init() { toolkit::Speech::clearRecorded(); }
    // Closing every window here means the next row starts with no question window open and the log
    // emptied.
    void cleanup()
    {
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // ---------------------------------------------------------------- memory marks

    void marksOfAnAnswer_data()
    {
        // Each row gives the marks the first question held before the answer. The expectation is
        // derived from these marks and from whether the choice was right.
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("earlierX");
        QTest::addColumn<QString>("earlierElephant"); // also E
        QTest::addColumn<QString>("earlierSnoop");
        // With no earlier marks, a right answer leaves X, Elephant and E empty. A wrong one sets
        // all three to "X".
        QTest::newRow("right, never answered") << true << "" << "" << "";
        QTest::newRow("wrong, never answered") << false << "" << "" << "";
        // A right answer clears X but keeps the earlier Elephant and E. A wrong answer sets all
        // three to "X" whatever they held.
        QTest::newRow("right after an earlier wrong answer") << true << "X" << "X" << "A";
        QTest::newRow("right, once wrong long ago") << true << "" << "X" << "C";
        QTest::newRow("wrong after an earlier right answer") << false << "" << "" << "B";
        QTest::newRow("wrong again") << false << "X" << "X" << "D";
    }
    void marksOfAnAnswer()
    {
        QFETCH(bool, right);
        QFETCH(QString, earlierX);
        QFETCH(QString, earlierElephant);
        QFETCH(QString, earlierSnoop);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Question> questions = chapterQuestions(*conn);
        const qint64 first = questions[0].rowid;
        // Writes the earlier marks straight into the first question's row. Remember is set to "R"
        // when there is no earlier Snoop and to "X" otherwise; the answer then sets it to "X" in
        // every row.
        QVERIFY(conn->exec(QStringLiteral("update Questions set X = ?, Elephant = ?, E = ?, Snoop = ?, Remember = ? "
                                          "where rowid = ?"),
                           {earlierX, earlierElephant, earlierElephant, earlierSnoop,
                            earlierSnoop.isEmpty() ? QStringLiteral("R") : QStringLiteral("X"), first}));
        // A snapshot of the second question, taken before the window opens, to show later that the
        // answer touched no other row.
        const auto secondBefore = marksOf(*conn, QStringLiteral("Questions"), questions[1].rowid);

        frmMain* w = openIn(*conn, kBypass);
        // When the window opens, the memory box already holds the first question's stored Snoop.
        // This proves the marks were loaded before any answer.
        QCOMPARE(w->txtSnoop->text(), earlierSnoop);
        const QChar letter = right ? rightLetter(w) : wrongLetter(w);
        clickChoice(w, letter);

        // The expected marks follow these rules. X is "X" only for a wrong answer; Elephant and E
        // become "X" when wrong and otherwise keep their earlier value; Snoop holds the letter
        // chosen; Remember is always "X".
        const QString wasWrong = right ? QString() : QStringLiteral("X");
        const QHash<QString, QString> expected{
            {"X", wasWrong},
            {"Elephant", right ? earlierElephant : QStringLiteral("X")},
            {"E", right ? earlierElephant : QStringLiteral("X")},
            {"Snoop", QString(letter)},
            {"Remember", QStringLiteral("X")},
        };
        // Committed: another connection reads them.
        QCOMPARE(marksOf(*conn, QStringLiteral("Questions"), first), expected);
        // The memory box shows them at once.
        QCOMPARE(w->txtX->text(), expected["X"]);
        QCOMPARE(w->txtElephant->text(), expected["Elephant"]);
        QCOMPARE(w->txtE->text(), expected["E"]);
        QCOMPARE(w->txtSnoop->text(), expected["Snoop"]);
        QCOMPARE(w->txtRemember->text(), expected["Remember"]);
        QCOMPARE(w->txtSA->text(), right ? QStringLiteral("Correct") : QStringLiteral("Incorrect"));
        // Only the question answered is written.
        QCOMPARE(marksOf(*conn, QStringLiteral("Questions"), questions[1].rowid), secondBefore);
    }

    // In Bypass mode a second choice counts nothing in the score, but it rewrites the marks. After
    // wrong then right, X is cleared, Elephant keeps the "X" left by the wrong choice, Snoop holds
    // the right letter, and the verdict shows Correct.
    void aSecondChoiceRewritesTheMarks()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const qint64 first = chapterQuestions(*conn)[0].rowid;
        frmMain* w = openIn(*conn, kBypass);
        play(w, QStringLiteral("w r"));
        const auto marks = marksOf(*conn, QStringLiteral("Questions"), first);
        QCOMPARE(marks["X"], QString());
        QCOMPARE(marks["Elephant"], QStringLiteral("X"));
        QCOMPARE(marks["Snoop"], QString(rightLetter(w)));
        QCOMPARE(w->txtSA->text(), QStringLiteral("Correct"));
    }

    // ---------------------------------------------------------------- counting and score

    void countingOncePerPosition_data()
    {
        // Each row gives a mode, a play script and the score box expected afterwards. position is
        // the number that txtSet and txtKey must show when the script ends.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("incorrect");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("position");

        // In Use mode a choice by itself is not an answer. Only Answer counts the position,
        // scoring the choice that stands at that moment.
        QTest::newRow("use: a choice alone counts nothing") << kUse << "r" << "0" << "0" << "0" << "0" << 1;
        QTest::newRow("use: choice and Answer") << kUse << "r a" << "1" << "0" << "1" << "100" << 1;
        QTest::newRow("use: changed choice counts once, as answered")
            << kUse << "w r a" << "1" << "0" << "1" << "100" << 1;
        QTest::newRow("use: changed to wrong") << kUse << "r w a" << "0" << "1" << "1" << "0" << 1;
        // Answer with no choice counts the position but gives no verdict: count 1, correct 0,
        // incorrect 0, score 0.
        QTest::newRow("use: Answer without a choice counts the position only")
            << kUse << "a" << "0" << "0" << "1" << "0" << 1;
        // Once Answer has counted a position, a new choice and a second Answer change nothing. The
        // first verdict stands.
        QTest::newRow("use: a choice after Answer counts nothing") << kUse << "r a w a" << "1" << "0" << "1" << "100"
                                                                  << 1;
        // Moving away drops the pending choice. The Answer after returning finds no choice and
        // counts only the position.
        QTest::newRow("use: a choice left unanswered is not answered later")
            << kUse << "r n b a" << "0" << "0" << "1" << "0" << 1;
        QTest::newRow("use: back and return") << kUse << "r a n b w a" << "1" << "0" << "1" << "100" << 1;
        // One right and one wrong over two positions: 1 of 2 gives 50.
        QTest::newRow("use: two positions") << kUse << "r a n w a" << "1" << "1" << "2" << "50" << 2;

        // In Bypass mode the choice itself is the answer. Only the first choice at a position
        // counts.
        QTest::newRow("bypass: first answer") << kBypass << "r" << "1" << "0" << "1" << "100" << 1;
        QTest::newRow("bypass: wrong") << kBypass << "w" << "0" << "1" << "1" << "0" << 1;
        QTest::newRow("bypass: second choice counts nothing") << kBypass << "r w" << "1" << "0" << "1" << "100" << 1;
        QTest::newRow("bypass: the same picture twice") << kBypass << "r r" << "1" << "0" << "1" << "100" << 1;
        // Position 1 is right and position 2 wrong. Going back to 1 and choosing wrong there
        // counts nothing more, so the totals stay 1 and 1, and the window rests on position 1.
        QTest::newRow("bypass: back and return") << kBypass << "r n w b w" << "1" << "1" << "2" << "50" << 1;
        // Two right of three gives 66: the percentage is cut down, not rounded.
        QTest::newRow("bypass: 2 right 1 wrong") << kBypass << "r n r n w" << "2" << "1" << "3" << "66" << 3;

        // Turbo moves to the next position after each answer, so the final position is one past
        // the number of positions answered.
        QTest::newRow("turbo: moves on") << kTurbo << "r" << "1" << "0" << "1" << "100" << 2;
        // Back on the answered first position, the wrong choice counts nothing, yet Turbo still
        // moves on to position 2.
        QTest::newRow("turbo: back and return") << kTurbo << "r b w" << "1" << "0" << "1" << "100" << 2;
        QTest::newRow("turbo: 2 right 1 wrong") << kTurbo << "r w r" << "2" << "1" << "3" << "66" << 4;

        // Don't Tell moves on like Turbo. One right of three gives 33.
        QTest::newRow("dont tell: 1 right 2 wrong") << kDontTell << "r w w" << "1" << "2" << "3" << "33" << 4;
        QTest::newRow("dont tell: back and return") << kDontTell << "r b r" << "1" << "0" << "1" << "100" << 2;
    }
    void countingOncePerPosition()
    {
        QFETCH(QString, mode);
        QFETCH(QString, script);
        QFETCH(QString, correct);
        QFETCH(QString, incorrect);
        QFETCH(QString, count);
        QFETCH(QString, score);
        QFETCH(int, position);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, mode);
        play(w, script);
        const Score s = scoreBox(w);
        QCOMPARE(s.correct, correct);
        QCOMPARE(s.incorrect, incorrect);
        QCOMPARE(s.count, count);
        QCOMPARE(s.score, score);
        // txtSet and txtKey both show the position number.
        QCOMPARE(w->txtSet->text(), QString::number(position));
        QCOMPARE(w->txtKey->text(), QString::number(position));
    }

    // 97 right answers in Turbo on the "All" key. The position ends at 98, which needs at least 98
    // questions in that set. Each play call checks the invariant as it goes.
    void aPerfectRunScores100()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kTurbo, QStringLiteral("All"));
        const int answered = 97;
        for (int i = 0; i < answered; ++i)
            play(w, QStringLiteral("r"));
        QCOMPARE(scoreBox(w).correct, QStringLiteral("97"));
        QCOMPARE(scoreBox(w).incorrect, QStringLiteral("0"));
        QCOMPARE(scoreBox(w).score, QStringLiteral("100"));
        QCOMPARE(w->txtSet->text(), QString::number(answered + 1));
    }

    // Calling the letter B's action directly, without the click and Timer3, still counts once and
    // moves on once: the position is 2 and the count 1 after settling.
    void aCheckCalledDirectlyRunsOnce()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kTurbo);
        w->optB_Action();
        settle(w);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        QCOMPARE(scoreBox(w).count, QStringLiteral("1"));
    }

    void everythingIsCommittedBeforeTheWindowGoesOn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("script");
        // markers is the comma list of Mark IDs whose XX is "X", or an empty text when there are
        // none.
        QTest::addColumn<QString>("markers"); // Mark rows with XX "X"
        // In Use mode a choice alone writes the memory marks but sets no marker; only Answer sets
        // the marker.
        QTest::newRow("use, choice only") << kUse << "w" << "";
        QTest::newRow("use, answered") << kUse << "w a" << "1";
        QTest::newRow("bypass") << kBypass << "w" << "1";
        QTest::newRow("turbo") << kTurbo << "w" << "1";
        QTest::newRow("dont tell") << kDontTell << "w" << "1";
    }
    void everythingIsCommittedBeforeTheWindowGoesOn()
    {
        QFETCH(QString, mode);
        QFETCH(QString, script);
        QFETCH(QString, markers);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const qint64 first = chapterQuestions(*conn)[0].rowid;
        frmMain* w = openIn(*conn, mode);
        play(w, script);
        // No transaction is left open on the window's connection, so every write from the answer
        // has been committed.
        QVERIFY(!w->QRT7B->inTransaction());
        // Another connection sees the marks and the marker.
        QCOMPARE(marksOf(*conn, QStringLiteral("Questions"), first)["X"], QStringLiteral("X"));
        // ifnull turns the null that group_concat gives on no rows into an empty text, which the
        // "use, choice only" row expects.
        QCOMPARE(scalar(*conn, QStringLiteral("select ifnull(group_concat(ID), '') from Mark where XX = 'X'")),
                 markers);
    }

    // ---------------------------------------------------------------- markers

    void theAnswerMarksItsPosition()
    {
        // Answers the last position so that the marker ID differs from the first one.
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kBypass);
        w->cmdLast->press();
        const QString last = w->txtSet->text();
        play(w, QStringLiteral("w"));
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        // The current record's ID, the number the window shows, and the Mark row's ID are the same
        // value.
        QCOMPARE(w->wq->field(QStringLiteral("ID")), last);
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(ID) from Mark where XX = 'X'")), last);
        // Away and back: the position still reads as answered and counts no more.
        play(w, QStringLiteral("b n r"));
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        QCOMPARE(scoreBox(w).count, QStringLiteral("1"));
        QCOMPARE(scoreBox(w).incorrect, QStringLiteral("1"));
        QCOMPARE(scoreBox(w).correct, QStringLiteral("0"));
    }

    // ---------------------------------------------------------------- verdict per mode

    void verdictShownAndSpokenByMode_data()
    {
        // Use and Bypass show both the verdict and the right letter and stay put. Turbo shows only
        // the verdict and moves on. Don't Tell shows neither and moves on.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("verdictShown");
        QTest::addColumn<bool>("letterShown");
        QTest::addColumn<bool>("movesOn");
        for (bool right : {false, true}) {
            const char* r = right ? "right" : "wrong";
            QTest::addRow("use, %s", r) << kUse << right << true << true << false;
            QTest::addRow("bypass, %s", r) << kBypass << right << true << true << false;
            QTest::addRow("turbo, %s", r) << kTurbo << right << true << false << true;
            QTest::addRow("dont tell, %s", r) << kDontTell << right << false << false << true;
        }
    }
    void verdictShownAndSpokenByMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, right);
        QFETCH(bool, verdictShown);
        QFETCH(bool, letterShown);
        QFETCH(bool, movesOn);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Question> questions = chapterQuestions(*conn);
        frmMain* w = openIn(*conn, mode);
        // Speech is switched on, then the record is cleared, so what the window said while opening
        // and reading the first question is not compared.
        w->chkSpeak->setChecked(true);
        toolkit::Speech::clearRecorded();

        const Question& answered = questions[0];
        clickChoice(w, right ? rightLetter(w) : wrongLetter(w));
        if (mode == kUse) {
            // Nothing is shown or said before Answer.
            QVERIFY(w->txtSA->isHidden());
            QVERIFY(w->txtAnswer->isHidden());
            QCOMPARE(toolkit::Speech::recordedTexts(), QStringList());
            w->cmdAnswer2->press();
        }
        settle(w);

        // txtSA holds the verdict even in Don't Tell, where it stays hidden.
        QCOMPARE(w->txtSA->text(), right ? QStringLiteral("Correct") : QStringLiteral("Incorrect"));
        QCOMPARE(!w->txtSA->isHidden(), verdictShown);
        QCOMPARE(!w->txtAnswer->isHidden(), letterShown);
        // A mode that moves on leaves the window on position 2.
        QCOMPARE(w->txtSet->text(), movesOn ? QStringLiteral("2") : QStringLiteral("1"));

        // Speech silenced, the next question read when the window moved on, then the
        // verdict on the question answered, queued behind it.
        QStringList verdict{QStringLiteral("Correct!")};
        // For a wrong answer the spoken verdict has three parts. The answer letter selects the
        // sentence and the choice text read after it. Answer "C" gives exactly "The Correct Answer
        // was C!"; answer "B" gives "The Correct Answer was B! " with a trailing blank, followed
        // by the text of choice B.
        if (!right) {
            const int i = answered.answer.at(0).unicode() - 'A';
            const QString sentence = i == 2 ? QStringLiteral("The Correct Answer was C!")
                                            : QStringLiteral("The Correct Answer was %1! ").arg(answered.answer);
            verdict = QStringList{QStringLiteral("Incorrect!"), sentence, answered.choices[i]};
        }
        const QList<toolkit::Speech::Utterance> said = toolkit::Speech::recorded();
        QStringList saidTexts;
        for (const auto& u : said)
            saidTexts << u.text;
        // The first utterance is a single blank that interrupts any speech in progress.
        QStringList expected{QStringLiteral(" ")};
        if (movesOn) {
            // Whatever Read says about the question now on show comes between the two.
            QCOMPARE(w->txtQuestion->text(), questions[1].text);
            toolkit::Speech::clearRecorded();
            // Pressing Read on the new question records exactly what the window says about it.
            // That text is expected between the blank and the verdict.
            w->cmdRead->press();
            expected << toolkit::Speech::recordedTexts();
        }
        expected << verdict;
        QCOMPARE(saidTexts, expected);
        // Only the silencing blank interrupts. The verdict's utterances are queued, so the
        // question read just before them is not cut off.
        QVERIFY(said.first().interrupt);
        for (qsizetype i = said.size() - verdict.size(); i < said.size(); ++i)
            QVERIFY(!said[i].interrupt);
    }

    // With the speak box left off, an answer still records the silencing blank but says nothing
    // else.
    void noSpeechWithoutVoiceAssist()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kBypass);
        toolkit::Speech::clearRecorded();
        play(w, QStringLiteral("w"));
        // Only the silencing blank.
        QCOMPARE(toolkit::Speech::recordedTexts(), QStringList{QStringLiteral(" ")});
    }

    // CallSpeak reads the verdict box, the answer box and the matching choice box as they stand. A
    // lowercase "c" still yields "The Correct Answer was C!" and the text of txtC. None of these
    // utterances interrupts.
    void callSpeakReadsTheFieldsAsTheyStand()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kBypass);
        w->txtSA->setText(QStringLiteral("Incorrect"));
        w->txtAnswer->setText(QStringLiteral("c"));
        w->txtC->setText(QStringLiteral("the third"));
        toolkit::Speech::clearRecorded();
        w->CallSpeak();
        QCOMPARE(toolkit::Speech::recordedTexts(),
                 QStringList({"Incorrect!", "The Correct Answer was C!", "the third"}));
        for (const auto& u : toolkit::Speech::recorded())
            QVERIFY(!u.interrupt);
    }

    // ---------------------------------------------------------------- answer modes

    void modeCommands_data()
    {
        // Each row triggers its menu items in turn and then checks the resulting mode, whether the
        // score group shows, whether Cheat shows, and whether the Answer button shows.
        QTest::addColumn<QStringList>("items"); // menu items chosen in turn
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("scoreShown");
        QTest::addColumn<bool>("cheat");
        QTest::addColumn<bool>("answerButton");
        QTest::newRow("use") << QStringList{"mnuUserAnswerButton"} << kUse << true << false << true;
        QTest::newRow("bypass") << QStringList{"mnuBipassAnswerButton"} << kBypass << true << false << false;
        QTest::newRow("turbo") << QStringList{"OptionsTurboAnswer"} << kTurbo << true << false << false;
        QTest::newRow("dont tell") << QStringList{"OptionsDontTell"} << kDontTell << false << true << false;
        // Switching from Use to Turbo leaves the Answer button showing. Turbo by itself does not
        // show it.
        QTest::newRow("use, then turbo keeps Answer")
            << QStringList{"mnuUserAnswerButton", "OptionsTurboAnswer"} << kTurbo << true << false << true;
        // Leaving Don't Tell for Bypass shows the score again and hides Cheat.
        QTest::newRow("dont tell, then bypass")
            << QStringList{"OptionsDontTell", "mnuBipassAnswerButton"} << kBypass << true << false << false;
    }
    void modeCommands()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, mode);
        QFETCH(bool, scoreShown);
        QFETCH(bool, cheat);
        QFETCH(bool, answerButton);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // A stored text that is no mode: every item shown, nothing applied.
        frmMain* w = openIn(*conn, QStringLiteral("no mode at all"));
        play(w, QStringLiteral("r"));
        const Score before = scoreBox(w);
        const QString question = w->txtQuestion->text();
        for (const QString& item : items)
            w->menuItem(item)->trigger();

        QCOMPARE(w->txtOption->text(), mode);
        // The command itself stores the mode in Settings1, as well as showing it in txtOption.
        QCOMPARE(scalar(*conn, QStringLiteral("select state from Settings1")), mode);
        const std::pair<const char*, QString> modeItems[] = {{"mnuUserAnswerButton", kUse},
                                                             {"mnuBipassAnswerButton", kBypass},
                                                             {"OptionsTurboAnswer", kTurbo},
                                                             {"OptionsDontTell", kDontTell}};
        // Exactly the item of the mode in force is hidden; the other three stay visible.
        for (const auto& [item, itemMode] : modeItems)
            QCOMPARE(w->menuItem(QLatin1String(item))->isVisible(), itemMode != mode);
        QCOMPARE(!w->grp1->isHidden(), scoreShown);
        QCOMPARE(!w->cmdCheat->isHidden(), cheat);
        QCOMPARE(!w->cmdAnswer2->isHidden(), answerButton);
        // Nothing else changes.
        QCOMPARE(w->cmdCheat->text(), QStringLiteral("Cheat"));
        QCOMPARE(scoreBox(w).count, before.count);
        QCOMPARE(scoreBox(w).score, before.score);
        QCOMPARE(w->txtQuestion->text(), question);
    }

    void cheat_data()
    {
        // caption is the Cheat button text before the press under test; shown lists the messages
        // that press must display, in order.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("scoreShown");
        QTest::addColumn<QString>("captionAfter");
        const QString question = QStringLiteral(
            "Its builds character to face the unknown. Do you really want to see how you are doing on this test? ");
        // Answering yes to the question shows the score and turns the caption into "Hide score?".
        QTest::newRow("yes") << "Cheat" << true << QStringList{question, "I am disappointed"} << true
                             << "Hide score?";
        // Answering no keeps the score hidden and the caption unchanged.
        QTest::newRow("no") << "Cheat" << false << QStringList{question, "You are truly bold?"} << false << "Cheat";
        // Pressing "Hide score?" asks nothing, hides the score and restores "Cheat".
        QTest::newRow("hide again") << "Hide score?" << false << QStringList{} << false << "Cheat";
    }
    void cheat()
    {
        QFETCH(QString, caption);
        QFETCH(bool, yes);
        QFETCH(QStringList, shown);
        QFETCH(bool, scoreShown);
        QFETCH(QString, captionAfter);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kDontTell);
        QVERIFY(w->grp1->isHidden());
        // To start from "Hide score?", a first press is made with a yes answer queued.
        if (caption != QLatin1String("Cheat")) {
            toolkit::MessageLog::answer(true);
            w->cmdCheat->press();
            QCOMPARE(w->cmdCheat->text(), caption);
        }
        toolkit::MessageLog::clear();
        // An answer is queued only when a question is expected. An empty shown list proves that
        // the press asked nothing.
        if (!shown.isEmpty())
            toolkit::MessageLog::answer(yes);
        w->cmdCheat->press();
        QCOMPARE(toolkit::MessageLog::shown(), shown);
        QCOMPARE(!w->grp1->isHidden(), scoreShown);
        QCOMPARE(w->cmdCheat->text(), captionAfter);
    }

    // Changing modes away from Don't Tell and back hides the score again but keeps the "Hide
    // score?" caption. The next press then asks nothing, restores "Cheat" and leaves the score
    // hidden.
    void cheatCaptionOutlivesModeChanges()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kDontTell);
        toolkit::MessageLog::answer(true);
        w->cmdCheat->press();
        w->menuItem(QStringLiteral("OptionsTurboAnswer"))->trigger();
        w->menuItem(QStringLiteral("OptionsDontTell"))->trigger();
        QVERIFY(w->grp1->isHidden());
        QCOMPARE(w->cmdCheat->text(), QStringLiteral("Hide score?"));
        toolkit::MessageLog::clear();
        w->cmdCheat->press();
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(w->cmdCheat->text(), QStringLiteral("Cheat"));
        QVERIFY(w->grp1->isHidden());
    }

    // ---------------------------------------------------------------- empty set

    void aChoiceOnAnEmptySetDoesNothing()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kBypass);
        // A select on a chapter that does not exist gives the window an empty set; showPosition
        // then shows a blank chapter.
        QVERIFY(w->startNewSet(w->QRT7B->select(db::schema::kChapterQuestions, {QStringLiteral("No such chapter")})));
        w->showPosition();
        QCOMPARE(w->txtChapter->text(), QString());
        // All memory marks of the bank, concatenated into one text, so any write to any row would
        // change it.
        const QString marksBefore =
            scalar(*conn, QStringLiteral("select group_concat(X || Elephant || E || Snoop || Remember, '|') "
                                         "from Questions"));
        // A mouse-down on picture A, a full click on C and Answer all run against the empty set.
        // The click still starts Timer3, but nothing is counted or marked.
        w->lblA_MouseDown(0, 0);
        clickChoice(w, QChar('C'));
        w->cmdAnswer2->press();
        settle(w);
        const Score s = scoreBox(w);
        QCOMPARE(s.correct, QStringLiteral("0"));
        QCOMPARE(s.incorrect, QStringLiteral("0"));
        QCOMPARE(s.count, QStringLiteral("0"));
        QCOMPARE(w->txtSA->text(), QString());
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("0"));
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(X || Elephant || E || Snoop || Remember, '|') "
                                              "from Questions")),
                 marksBefore);
    }

    void aChoiceWhileANewQuestionIsTypedDoesNothing()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const qint64 first = chapterQuestions(*conn)[0].rowid;
        const auto before = marksOf(*conn, QStringLiteral("Questions"), first);
        frmMain* w = openIn(*conn, kBypass);
        // "New" in lblState means a new question is being typed. Neither a choice nor Answer then
        // counts, marks or sets a marker.
        w->lblState->setText(QStringLiteral("New"));
        play(w, QStringLiteral("w a"));
        QCOMPARE(scoreBox(w).count, QStringLiteral("0"));
        QCOMPARE(scoreBox(w).incorrect, QStringLiteral("0"));
        QCOMPARE(marksOf(*conn, QStringLiteral("Questions"), first), before);
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("0"));
    }

    // ---------------------------------------------------------------- the same set again

    // A selection that brings back the same questions in the same order (a search
    // that found nothing, the chapter shown again after clearing its memory, an
    // Update) keeps the position markers: a question answered before in the session
    // is not counted a second time. A set of other questions counts anew. Every
    // step is the student's: clicks on the letter pictures, the Search button and
    // its keys, menu choices, the chapter box's keys.
    void aPositionCountsOnceWhenTheSameSetComesBack_data()
    {
        // Each row plays answers, takes a road that leads back to the same chapter set, then
        // answers again from its first question. marked is the number of Mark rows with a
        // non-empty XX.
        QTest::addColumn<QString>("before");   // answers before the road: r right, w wrong, n Next
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("after");    // answers after it, from the first question
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("incorrect");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("marked");
        // The search text is one the row expects to match nothing, so the set stays the chapter's
        // set. The second right choice counts nothing.
        QTest::newRow("a search that found nothing") << "r" << "search" << "r" << "1" << "0" << "1" << 1;
        // Both positions were held before the search, so "r n r" afterwards adds nothing: one
        // right, one wrong, count 2.
        QTest::newRow("a search that found nothing, two positions")
            << "r n w" << "search" << "r n r" << "1" << "1" << "2" << 2;
        // Clearing the chapter's memory empties X but keeps the position marker. The right choice
        // afterwards leaves the score at 0 right, 1 wrong.
        QTest::newRow("the chapter's Question Memory cleared") << "w" << "clear" << "r" << "0" << "1" << "1" << 1;
        QTest::newRow("an Update of the question") << "r" << "update" << "r" << "1" << "0" << "1" << 1;
        // Another chapter starts its count at 0, and back here every position counts.
        QTest::newRow("another chapter and back") << "r" << "switch" << "r" << "1" << "0" << "1" << 1;
    }
    void aPositionCountsOnceWhenTheSameSetComesBack()
    {
        QFETCH(QString, before);
        QFETCH(QString, road);
        QFETCH(QString, after);
        QFETCH(QString, correct);
        QFETCH(QString, incorrect);
        QFETCH(QString, count);
        QFETCH(int, marked);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kBypass);
        // The window is really shown and exposed so that mouse and key events reach its widgets.
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString first = w->txtQuestion->text();
        // Clicks the centre of the letter's picture. Each step settles twice, so a timer started
        // while the first settle runs also gets its turn.
        const auto answer = [w](const QString& script) {
            for (QChar step : script) {
                if (step == QLatin1Char('n')) {
                    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
                } else if (step != QLatin1Char(' ')) {
                    const QChar letter = step == QLatin1Char('r') ? rightLetter(w) : wrongLetter(w);
                    // The letter pictures are radA to radD, in the same letter order as the
                    // choices.
                    toolkit::Canvas* face = letter == QLatin1Char('A')   ? w->radA
                                            : letter == QLatin1Char('B') ? w->radB
                                            : letter == QLatin1Char('C') ? w->radC
                                                                         : w->radD;
                    QTest::mouseClick(face, Qt::LeftButton, {}, face->rect().center());
                }
                settle(w);
                settle(w);
            }
        };
        answer(before);

        if (road == QLatin1String("search")) {
            QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
            QVERIFY(w->txtInput->isVisible());
            QTest::keyClicks(w->txtInput, QStringLiteral("qzxjvw"));
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            // Timer5 runs the search; waiting until it stops means the new set is in place before
            // the position is checked.
            QTRY_VERIFY(!w->Timer5->isRunning());
        } else if (road == QLatin1String("clear")) {
            toolkit::MessageLog::answer(true);
            // A yes answer is queued for the confirmation. pendingAnswers dropping to 0 proves the
            // confirmation was asked.
            w->menuItem(QStringLiteral("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter"))->trigger();
            QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ? and X = 'X'"),
                            {kChapter}),
                     QStringLiteral("0"));
        } else if (road == QLatin1String("update")) {
            w->menuItem(QStringLiteral("QuestionsUnlockQuestions"))->trigger();
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
            // Ctrl+End puts the cursor after the question's last character, so the saved text is
            // the old one plus " (revised)".
            QTest::mouseClick(w->txtQuestion->viewport(), Qt::LeftButton);
            QTest::keyClick(w->txtQuestion, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtQuestion, QStringLiteral(" (revised)"));
            QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
            QTest::mouseClick(w->cmdSave2, Qt::LeftButton);
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions where Question = ?"),
                            {first + QStringLiteral(" (revised)")}),
                     QStringLiteral("1"));
            w->menuItem(QStringLiteral("QuestionsLockQuestions"))->trigger();
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            // On and back, so that the letter chosen before is no longer marked.
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
            QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
            settle(w);
        } else {
            for (const QString& chapter : {QStringLiteral("Climate"), kChapter}) {
                // Selects the whole combo text and types the chapter over it. This is done first
                // for Climate and then for this chapter again, each confirmed by txtK.
                QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
                QTest::keyClick(w->cmb1, Qt::Key_Home);
                QTest::keyClick(w->cmb1, Qt::Key_End, Qt::ShiftModifier);
                QTest::keyClicks(w->cmb1, chapter);
                QTest::keyClick(w->cmb1, Qt::Key_Return);
                QCOMPARE(w->txtK->text(), chapter);
            }
        }
        // Back on the chapter's first question.
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        // startsWith because the update road has appended text to the first question.
        QVERIFY(w->txtQuestion->text().startsWith(first));

        answer(after);
        const Score s = scoreBox(w);
        QCOMPARE(s.correct, correct);
        QCOMPARE(s.incorrect, incorrect);
        QCOMPARE(s.count, count);
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")).toInt(), marked);
    }

    // ---------------------------------------------------------------- another set of the same count

    // A question answered in a count is not counted again in a later set of the same
    // count, whatever that set holds besides and wherever it holds the question: a
    // search that found other questions and then nothing, a question deleted, a new
    // question saved, a search that finds the answered question at another position.
    // The positions of questions not answered are free (a set of other questions,
    // another chapter with its new count). Every step is the student's.
    void aQuestionCountsOnceInEveryLaterSetOfTheCount_data()
    {
        // Each row answers, takes a road to another set of the same count, then answers from that
        // set's first position. marked is the comma list of marked positions.
        QTest::addColumn<QString>("before");  // r right, w wrong, n Next
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("marked"); // the marked positions, in order
        // The Glacier search finds questions of another chapter. The later search that finds
        // nothing returns to the chapter's set, where the right choice counts nothing.
        QTest::newRow("a search with hits, then one that found nothing") << "r" << "hits" << "r" << "1" << "1" << "1";
        QTest::newRow("a question deleted") << "r" << "delete" << "r" << "1" << "1" << "1";
        QTest::newRow("a new question saved") << "r" << "new" << "r" << "1" << "1" << "1";
        // The second question is answered at position 2; the search then shows it alone at
        // position 1. Answering it there counts nothing, and the marker is at position 1.
        QTest::newRow("the answered question found by a search")
            << "n r" << "find second" << "r" << "1" << "1" << "1";
        // The question found there was never answered: it counts, at its position.
        QTest::newRow("a search that finds other questions") << "r" << "other hits" << "r" << "2" << "2" << "1";
        // Another chapter starts its count at 0, and its first position counts.
        QTest::newRow("another chapter") << "r" << "switch" << "r" << "1" << "1" << "1";
    }
    void aQuestionCountsOnceInEveryLaterSetOfTheCount()
    {
        QFETCH(QString, before);
        QFETCH(QString, road);
        QFETCH(QString, after);
        QFETCH(QString, count);
        QFETCH(QString, correct);
        QFETCH(QString, marked);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Question> questions = chapterQuestions(*conn);
        frmMain* w = openIn(*conn, kBypass);
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Checking that the button is visible and enabled makes a hidden or disabled button fail
        // the test instead of letting the click do nothing.
        const auto click = [w](QWidget* button) {
            QVERIFY(button->isVisible() && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            settle(w);
        };
        const auto answer = [w, click](const QString& script) {
            for (QChar step : script) {
                if (step == QLatin1Char('n')) {
                    click(w->cmdNext);
                } else if (step != QLatin1Char(' ')) {
                    testsupport::clickLetter(w, step == QLatin1Char('r') ? rightLetter(w) : wrongLetter(w));
                    settle(w);
                    settle(w);
                }
            }
        };
        // Every search restarts the set at position 1.
        const auto search = [w, click](const QString& text) {
            click(w->cmdSearch);
            QVERIFY(w->txtInput->isVisible());
            QTest::keyClicks(w->txtInput, text);
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            QTRY_VERIFY(!w->Timer5->isRunning());
            QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        };
        answer(before);
        // Every row begins with exactly one position counted.
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));

        if (road == QLatin1String("hits") || road == QLatin1String("other hits")) {
            search(QStringLiteral("Glacier"));
            QVERIFY(w->rs->rowCount() > 1);
            // The first question found lies outside this chapter, which proves the set changed.
            QVERIFY(w->rs->field(QStringLiteral("Chapter")) != kChapter);
            // None of the questions found was answered: no position is held.
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("0"));
            if (road == QLatin1String("hits"))
                search(QStringLiteral("qzxjvw"));
        } else if (road == QLatin1String("find second")) {
            search(questions[1].text);
            QCOMPARE(w->rs->rowCount(), 1);
        } else if (road == QLatin1String("delete")) {
            // Unlocks, deletes the last question with a yes answer queued, and checks that the
            // chapter shrank by one before returning to the first question and locking again.
            w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
            click(w->cmdLast);
            toolkit::MessageLog::answer(true);
            click(w->cmdDelete);
            QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {kChapter}).toInt(),
                     questions.size() - 1);
            click(w->cmdFirst);
            w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        } else if (road == QLatin1String("new")) {
            // Unlocks, types a full new question under New and saves it; the chapter must grow by
            // one. It then locks and returns to the first position.
            w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
            click(w->cmdNew);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Which planet has the most moons?"));
            for (QWidget* field : std::initializer_list<QWidget*>{w->txtA, w->txtB, w->txtC, w->txtD})
                QTest::keyClicks(field, QStringLiteral("A planet"));
            QTest::keyClicks(w->txtAnswer, QStringLiteral("B"));
            click(w->cmdSave);
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {kChapter}).toInt(),
                     questions.size() + 1);
            w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            click(w->cmdFirst);
        } else {
            QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
            QTest::keyClick(w->cmb1, Qt::Key_Home);
            QTest::keyClick(w->cmb1, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(w->cmb1, QStringLiteral("Climate"));
            QTest::keyClick(w->cmb1, Qt::Key_Return);
            QCOMPARE(w->txtK->text(), QStringLiteral("Climate"));
            // In Climate the count starts again at 0.
            QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));
        }
        // The roads that come back to the chapter's own set must land on its first question; the
        // search for the second question lands on that question.
        if (road == QLatin1String("hits") || road == QLatin1String("delete") || road == QLatin1String("new"))
            QCOMPARE(w->txtQuestion->text(), questions[0].text);
        if (road == QLatin1String("find second"))
            QCOMPARE(w->txtQuestion->text(), questions[1].text);

        answer(after);
        QCOMPARE(w->txtCount1->text(), count);
        QCOMPARE(w->txtCorrect->text(), correct);
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(ID) from Mark where XX <> ''")), marked);
    }

    // ---------------------------------------------------------------- resumed saved test

    void aResumedTestKeepsCounting()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Question> questions = chapterQuestions(*conn);
        // Three saved-test rows copied from the chapter, each with bookmark 1 and saved counters
        // of 3 right, 1 wrong and score 75.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(conn->insert(QStringLiteral("Clone"),
                                 {{"Question", questions[i].text}, {"Answer", questions[i].answer},
                                  {"A", questions[i].choices[0]}, {"B", questions[i].choices[1]},
                                  {"C", questions[i].choices[2]}, {"D", questions[i].choices[3]},
                                  {"Chapter", kChapter}, {"QNUM", QString::number(i + 1)}, {"Bookmark", "1"},
                                  {"Right", "3"}, {"Wrong", "1"}, {"Score", "75"}}));
        }
        QVERIFY(conn->commit());
        const QString questionsBefore =
            scalar(*conn, QStringLiteral("select group_concat(X || Snoop || Remember, '|') from Questions"));

        frmMain* w = openIn(*conn, kBypass);
        // As the saved-tests panel resumes one.
        QVERIFY(w->startNewSet(w->QRT7B->select(db::schema::kSavedSession, {QStringLiteral("1")})));
        w->txtCloneTell->setText(QStringLiteral("Clone"));
        // Naming Clone as the table in txtCloneTell makes answers write to the saved rows.
        // showPosition loads the saved counters: count 4 is 3 right plus 1 wrong.
        w->showPosition();
        QCOMPARE(scoreBox(w).correct, QStringLiteral("3"));
        QCOMPARE(scoreBox(w).incorrect, QStringLiteral("1"));
        QCOMPARE(scoreBox(w).score, QStringLiteral("75"));
        QCOMPARE(scoreBox(w).count, QStringLiteral("4"));

        // One right and one wrong on top of the saved counters give 4 and 2. The count is 6, and 4
        // of 6 is cut down to 66.
        play(w, QStringLiteral("r n w n"));
        QCOMPARE(scoreBox(w).correct, QStringLiteral("4"));
        QCOMPARE(scoreBox(w).incorrect, QStringLiteral("2"));
        QCOMPARE(scoreBox(w).count, QStringLiteral("6"));
        QCOMPARE(scoreBox(w).score, QStringLiteral("66"));
        // The marks went into the saved test's rows, not into the bank.
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Clone where Remember = 'X'")),
                 QStringLiteral("2"));
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(X || Snoop || Remember, '|') from Questions")),
                 questionsBefore);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestQwAnswer)
#include "test_qw_answer.moc"
