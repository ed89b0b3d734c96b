// Moving through the question set (First, Back, Next, Last, Find Fast, the
// contextual click), the search box, the chapter switch, the notes panel and the
// commands that bring the other windows forward. Every move must leave the set, the
// marker cursor and the position field on one and the same position.
#include "app/about.h"
#include "app/browser.h"
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "printing/frmbuild.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "testsupport.h"

#include <QtTest>
#include <QApplication>
#include <QRegularExpression>

#include <memory>

namespace {

const QString kLast = QStringLiteral("This is the last question.");

// The question texts of a chapter (or of the whole bank for "All") in table order,
// read by the test's own connection.
QStringList questionsOf(db::Connection& conn, const QString& key)
{
    const db::RecordSetPtr set = key == QLatin1String("All")
        ? conn.select(db::schema::kAllQuestions)
        : conn.select(QStringLiteral("select Question from Questions where Chapter = ?"), {key});
    QStringList texts;
    for (; set && !set->eof(); set->moveNext())
        texts << set->field(QStringLiteral("Question"));
    return texts;
}

// The questions whose text, choices or notes contain the text, letter case ignored.
// The questions whose text, choices or notes contain the search text, where "%"
// stands for any run of characters and "_" for any one, letter case ignored.
QStringList questionsContaining(db::Connection& conn, const QString& text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('%'))
            pattern += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression contains(pattern, QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    QStringList texts;
    const db::RecordSetPtr set = conn.select(db::schema::kAllQuestions);
    for (; set && !set->eof(); set->moveNext()) {
        for (const char* column : {"Question", "A", "B", "C", "D", "Memo"}) {
            if (contains.match(set->field(QLatin1String(column))).hasMatch()) {
                texts << set->field(QStringLiteral("Question"));
                break;
            }
        }
    }
    return texts;
}

// The set, the marker cursor, the position field, the shown question and the
// progress bar all name the position.
void verifyAt(frmMain* w, int position, const QString& question)
{
    QCOMPARE(w->txtSet->text(), QString::number(position));
    QCOMPARE(w->rs->position(), position - 1);
    QCOMPARE(w->wq->field(QStringLiteral("ID")), QString::number(position));
    QCOMPARE(w->txtKey->text(), QString::number(position));
    QCOMPARE(w->txtQuestion->text(), question);
    QCOMPARE(w->rs->field(QStringLiteral("Question")), question);
    QCOMPARE(w->ProgressBar1->value(), position);
}

int lastMessages()
{
    return toolkit::MessageLog::shown().count(kLast);
}

// Marks a choice and reveals the verdict, as an answer leaves the window.
void markAnswered(frmMain* w)
{
    w->optB->setChecked(true);
    w->radB->setBackdrop(catalogue::radOn());
    w->txtAnswer->show();
    w->txtSA->show();
}

bool answerControlsClear(frmMain* w, bool verdictShown)
{
    for (toolkit::RadioButton* letter : {w->optA, w->optB, w->optC, w->optD})
        if (letter->isChecked())
            return false;
    for (toolkit::Canvas* face : {w->radA, w->radB, w->radC, w->radD})
        if (face->backdrop() != catalogue::radOff())
            return false;
    return w->txtAnswer->isHidden() && w->txtSA->isHidden() != verdictShown;
}

void press(frmMain* w, QChar button)
{
    switch (button.unicode()) {
    case 'F': w->cmdFirst->press(); break;
    case 'B': w->cmdPrevious->press(); break;
    case 'N': w->cmdNext->press(); break;
    case 'L': w->cmdLast->press(); break;
    default: QFAIL("unknown button");
    }
}

void typeAndReturn(frmMain* w, const QString& text)
{
    w->cmdSearch->press();
    QTest::keyClicks(w->txtInput, text);
    QTest::keyClick(w->txtInput, Qt::Key_Return);
}

class StandInView : public toolkit::WebView {
public:
    using toolkit::WebView::WebView;
    void load(const QString&) override {}
    QString address() const override { return QString(); }
};

} // namespace

class TestQwNavigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::init();
        toolkit::WebView::setFactory([](QWidget* parent, const QString& name) {
            return new StandInView(parent, name);
        });
    }
    void cleanup()
    {
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // ---------------------------------------------------------------- the buttons

    void buttonsMoveInStep_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("fromEnd");    // the position counted back from the end, or
        QTest::addColumn<int>("position");   // from the start when fromEnd is 0
        QTest::addColumn<int>("lastMessages");
        const QString ch = QStringLiteral("Earth's Atmosphere");
        QTest::newRow("first at the start") << ch << "F" << 0 << 1 << 0;
        QTest::newRow("back at the first stays") << ch << "BB" << 0 << 1 << 0;
        QTest::newRow("next, next, back") << ch << "NNB" << 0 << 2 << 0;
        QTest::newRow("last") << ch << "L" << 1 << 0 << 0;
        QTest::newRow("last twice") << ch << "LL" << 1 << 0 << 0;
        QTest::newRow("next at the last stays") << ch << "LN" << 1 << 0 << 1;
        QTest::newRow("back from the last") << ch << "LB" << 2 << 0 << 0;
        QTest::newRow("first from the last") << ch << "LF" << 0 << 1 << 0;
        QTest::newRow("whole bank: last") << "All" << "L" << 1 << 0 << 0;
        QTest::newRow("whole bank: next at the last") << "All" << "LNN" << 1 << 0 << 2;
        QTest::newRow("whole bank: back from the last") << "All" << "LBB" << 3 << 0 << 0;
    }
    void buttonsMoveInStep()
    {
        QFETCH(QString, key);
        QFETCH(QString, presses);
        QFETCH(int, fromEnd);
        QFETCH(int, position);
        QFETCH(int, lastMessages);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList questions = questionsOf(*conn, key);
        QVERIFY(questions.size() > 3);

        frmMain* w = testsupport::openQuestionWindowOn(key);
        for (const QChar button : presses)
            press(w, button);

        const int expected = fromEnd ? questions.size() + 1 - fromEnd : position;
        verifyAt(w, expected, questions.at(expected - 1));
        QCOMPARE(w->txtCount->text(), QString::number(questions.size()));
        QCOMPARE(::lastMessages(), lastMessages);
    }

    // Next from the first question reaches the last one after count - 1 presses and
    // then says so, for every chapter of the bank.
    void nextWalksToTheEndOfEveryChapter()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const db::RecordSetPtr chapters = conn->select(db::schema::kChapters);
        QVERIFY(chapters && chapters->rowCount() == 12);
        for (; !chapters->eof(); chapters->moveNext()) {
            const QString chapter = chapters->field(QStringLiteral("Chapter"));
            const QStringList questions = questionsOf(*conn, chapter);
            frmMain* w = testsupport::openQuestionWindowOn(chapter);
            for (int i = 1; i < questions.size(); ++i)
                w->cmdNext->press();
            QCOMPARE(lastMessages(), 0);
            verifyAt(w, questions.size(), questions.last());
            w->cmdNext->press();
            QCOMPARE(lastMessages(), 1);
            verifyAt(w, questions.size(), questions.last());
            toolkit::MessageLog::clear();
            w->closeWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A set of a single question: Next says it is the last at once, the other three
    // show it again; every button clears the answer controls.
    void setOfOne_data()
    {
        QTest::addColumn<QChar>("button");
        QTest::newRow("first") << QChar('F');
        QTest::newRow("back") << QChar('B');
        QTest::newRow("next") << QChar('N');
        QTest::newRow("last") << QChar('L');
    }
    void setOfOne()
    {
        QFETCH(QChar, button);
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Weather"));
        w->cmdNext->press();
        const QString only = w->txtQuestion->text();
        QVERIFY(w->startNewSet(w->QRT7B->select(QStringLiteral("SELECT * FROM Questions WHERE Question = ?"), {only})));
        w->showPosition();
        verifyAt(w, 1, only);
        markAnswered(w);

        press(w, button);
        verifyAt(w, 1, only);
        QCOMPARE(lastMessages(), button == QLatin1Char('N') ? 1 : 0);
        if (button == QLatin1Char('N'))
            w->Timer4->fire();
        QVERIFY(answerControlsClear(w, false));
    }

    // A switch to a text that names no chapter leaves an empty set: position 0, no
    // marker, nothing shown, and no button fails on it.
    void emptySet()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Weather"));
        w->cmdNext->press();
        w->cmb1->setTextQuietly(QStringLiteral("No Such Chapter"));
        w->cmb1_Change();
        QCOMPARE(lastMessages(), 0);
        for (const QChar button : QStringLiteral("FBLN")) {
            press(w, button);
            QCOMPARE(w->txtSet->text(), QStringLiteral("0"));
            QCOMPARE(w->txtCount->text(), QStringLiteral("0"));
            QCOMPARE(w->txtChapter->text(), QString());
            QCOMPARE(w->txtQuestion->text(), QString());
            QCOMPARE(w->lblX->text(), QString());
            QCOMPARE(w->txtKey->text(), QString());
        }
        QCOMPARE(lastMessages(), 1);
    }

    // What a move does to the answer controls, by button and answer mode.
    void answerControlsFollowTheMove_data()
    {
        QTest::addColumn<QChar>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("deferred");     // cleared only when Timer4 has run
        QTest::addColumn<bool>("verdictShown"); // txtSA stays in view
        const QString use = QStringLiteral("Use Answer Button");
        const QString turbo = QStringLiteral("Turbo-Answer");
        const QString dontTell = QStringLiteral("Don't Tell Me How I'm Doing");
        QTest::newRow("first") << QChar('F') << use << false << false;
        QTest::newRow("back") << QChar('B') << use << false << false;
        QTest::newRow("last") << QChar('L') << use << false << false;
        QTest::newRow("next") << QChar('N') << use << true << false;
        QTest::newRow("next, don't tell") << QChar('N') << dontTell << true << false;
        QTest::newRow("next, turbo") << QChar('N') << turbo << false << true;
    }
    void answerControlsFollowTheMove()
    {
        QFETCH(QChar, button);
        QFETCH(QString, mode);
        QFETCH(bool, deferred);
        QFETCH(bool, verdictShown);
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Climate"));
        w->cmdNext->press();
        w->Timer4->fire();
        w->txtOption->setText(mode);
        markAnswered(w);

        press(w, button);
        if (deferred) {
            QVERIFY(!answerControlsClear(w, false));
            QVERIFY(w->Timer4->isRunning());
            QTRY_VERIFY(answerControlsClear(w, false));
        } else {
            QVERIFY(answerControlsClear(w, verdictShown));
        }
    }

    // In "Don't Tell Me How I'm Doing" the score comes out at the end of the set.
    void nextAtTheEndRevealsTheScore_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("revealed");
        QTest::newRow("don't tell") << "Don't Tell Me How I'm Doing" << true;
        QTest::newRow("bypass") << "Bypass Answer Button" << false;
    }
    void nextAtTheEndRevealsTheScore()
    {
        QFETCH(QString, mode);
        QFETCH(bool, revealed);
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Climate"));
        w->txtOption->setText(mode);
        w->grp1->hide();
        w->cmdCheat->show();
        w->cmdLast->press();
        QVERIFY(w->grp1->isHidden());
        w->cmdNext->press();
        QCOMPARE(w->grp1->isHidden(), !revealed);
        QCOMPARE(w->cmdCheat->isHidden(), revealed);
    }

    // "P", "V" and "T" follow the question on show; picture and video close.
    void mediaButtonsFollowTheQuestion()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Questions set Picture = 'sun.jpg', Teach = 'Look up.' "
                                          "where rowid = (select min(rowid) from Questions where Chapter = ?) + 1"),
                           {QStringLiteral("Weather")}));
        QVERIFY(conn->exec(QStringLiteral("update Questions set Video = 'storm.mov' "
                                          "where rowid = (select min(rowid) from Questions where Chapter = ?) + 2"),
                           {QStringLiteral("Weather")}));
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Weather"));
        struct Expect {
            char button;
            bool picture, video, teach;
        };
        const Expect steps[] = {{'N', true, false, true}, {'N', false, true, false}, {'B', true, false, true},
                                {'F', false, false, false}, {'L', false, false, false}};
        for (const Expect& e : steps) {
            w->Canvas4->show();
            w->mov1->show();
            press(w, QLatin1Char(e.button));
            QCOMPARE(w->cmdPicture->isHidden(), !e.picture);
            QCOMPARE(w->cmdVideo->isHidden(), !e.video);
            QCOMPARE(w->cmdTeach2->isHidden(), !e.teach);
            QVERIFY(w->Canvas4->isHidden());
            QVERIFY(w->mov1->isHidden());
        }
    }

    // ---------------------------------------------------------------- Find Fast

    void findFast_data()
    {
        QTest::addColumn<int>("from");     // position before the jump
        QTest::addColumn<int>("target");   // position of the wanted question; 0: a text no question has
        QTest::addColumn<int>("expected"); // position after the jump
        QTest::newRow("forward") << 3 << 11 << 11;
        QTest::newRow("the question on show") << 5 << 5 << 5;
        QTest::newRow("the last question") << 1 << 16 << 16;
        QTest::newRow("behind the question on show") << 10 << 4 << 4;
        QTest::newRow("no such question") << 7 << 0 << 7;
    }
    void findFast()
    {
        QFETCH(int, from);
        QFETCH(int, target);
        QFETCH(int, expected);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString chapter = QStringLiteral("Earth's Atmosphere");
        const QStringList questions = questionsOf(*conn, chapter);
        QCOMPARE(questions.size(), 16);

        frmMain* w = testsupport::openQuestionWindowOn(chapter);
        for (int i = 1; i < from; ++i)
            w->cmdNext->press();
        w->Timer4->fire();
        markAnswered(w);
        frmContents::ref()->txtQuestion->setText(target ? questions.at(target - 1)
                                                        : QStringLiteral("Why is the sky green?"));
        w->cmdFindFast->press();
        verifyAt(w, expected, questions.at(expected - 1));
        // A question found is a move, also to the question on show: the answer
        // controls are cleared; when nothing is found they are left as they were.
        const bool found = target != 0;
        QCOMPARE(answerControlsClear(w, false), found);
        QCOMPARE(lastMessages(), 0);
    }

    // ---------------------------------------------------------------- the contextual click

    void contextualClick_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("position");
        QTest::newRow("locked, secondary click") << "Locked" << int(Qt::RightButton) << 2;
        QTest::newRow("locked, plain click") << "Locked" << int(Qt::LeftButton) << 1;
        QTest::newRow("unlocked, secondary click") << "Unlocked" << int(Qt::RightButton) << 1;
        QTest::newRow("new, secondary click") << "New" << int(Qt::RightButton) << 1;
    }
    void contextualClick()
    {
        QFETCH(QString, state);
        QFETCH(int, button);
        QFETCH(int, position);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList questions = questionsOf(*conn, QStringLiteral("Minerals"));
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->showWindow();
        w->cmdFirst->press();
        w->lblState->setText(state);
        // A point of the background that no control covers.
        QPoint bare;
        for (int y = 5; y < 760 && bare.isNull(); y += 7)
            for (int x = 5; x < 1270 && bare.isNull(); x += 7)
                if (!w->contentCanvas()->childAt(x, y))
                    bare = QPoint(x, y);
        QVERIFY(!bare.isNull());
        QTest::mouseClick(w->contentCanvas(), Qt::MouseButton(button), {}, bare);
        verifyAt(w, position, questions.at(position - 1));
    }

    // ---------------------------------------------------------------- search

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("in choices or notes of many chapters") << "magma" << true;
        QTest::newRow("letter case ignored") << "OZONE" << true;
        QTest::newRow("with a quote") << "Earth's" << true;
        QTest::newRow("an underscore stands for one letter") << "glac_er" << true;
        QTest::newRow("a percent sign stands for any run") << "U-sh%valleys" << true;
        QTest::newRow("a lone percent sign finds every question") << "%" << true;
        QTest::newRow("a percent sign in the text") << "78% of Earth's" << true;
        QTest::newRow("nothing") << "Why is the sky green" << false;
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString chapter = QStringLiteral("Rivers and Groundwater");
        const QStringList chapterQuestions = questionsOf(*conn, chapter);
        const QStringList hits = questionsContaining(*conn, text);
        QCOMPARE(!hits.isEmpty(), found);
        const QString bank = QString::number(questionsOf(*conn, QStringLiteral("All")).size());

        frmMain* w = testsupport::openQuestionWindowOn(chapter);
        for (int i = 1; i < 5; ++i)
            w->cmdNext->press();
        w->Timer4->fire();
        typeAndReturn(w, text);

        QVERIFY(w->txtInput->isHidden());
        QCOMPARE(w->txtInput->text(), QString());
        QVERIFY(w->cmdSearch->isEnabled());
        QCOMPARE(w->txtK->text(), chapter);
        QCOMPARE(w->txtSqlCall->text(), bank);
        const QStringList shown = found ? hits : chapterQuestions;
        if (found)
            verifyAt(w, 1, shown.first());
        else // back in the chapter, on the question numbered as the position the search began at
            verifyAt(w, 5, shown.at(4));
        QCOMPARE(w->txtCount->text(), QString::number(shown.size()));
        QCOMPARE(w->ProgressBar1->maximum(), shown.size());

        // The deferred First settles on the first question of the set.
        QVERIFY(w->Timer5->isRunning());
        QTRY_VERIFY(!w->Timer5->isRunning());
        verifyAt(w, 1, shown.first());
        // Next walks the found set to its end.
        for (int i = 1; i < shown.size(); ++i)
            w->cmdNext->press();
        verifyAt(w, shown.size(), shown.last());
        w->cmdNext->press();
        QCOMPARE(lastMessages(), 1);
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
    }

    // The search in the whole bank that finds nothing comes back to the bank; the
    // walk for the former number stops at the end of the set.
    void searchFindingNothingInTheWholeBank()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList bank = questionsOf(*conn, QStringLiteral("All"));
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        w->cmdLast->press();
        w->cmdPrevious->press();
        typeAndReturn(w, QStringLiteral("no question says this"));
        // No question is numbered 193 within its chapter: the set starts at its first.
        verifyAt(w, 1, bank.first());
        QCOMPARE(w->txtCount->text(), QString::number(bank.size()));
        QTRY_VERIFY(!w->Timer5->isRunning());
        verifyAt(w, 1, bank.first());
    }

    // A hit whose first row has no question text shows nothing: the chapter comes back.
    void aFirstHitWithoutQuestionTextCountsAsNothingFound()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Questions set Question = '', A = 'qqzx only here' "
                                          "where rowid = (select min(rowid) from Questions)")));
        const QString chapter = QStringLiteral("Climate");
        const QStringList questions = questionsOf(*conn, chapter);

        frmMain* w = testsupport::openQuestionWindowOn(chapter);
        typeAndReturn(w, QStringLiteral("qqzx"));
        QCOMPARE(w->txtK->text(), chapter);
        QCOMPARE(w->txtCount->text(), QString::number(questions.size()));
        QTRY_VERIFY(!w->Timer5->isRunning());
        verifyAt(w, 1, questions.first());
    }

    // Keys other than Return are plain typing: nothing moves, nothing is selected.
    void otherKeysChangeNothing()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList bank = questionsOf(*conn, QStringLiteral("All"));
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        for (int i = 1; i < 40; ++i)
            w->cmdNext->press();
        const db::RecordSetPtr before = w->rs;
        w->cmdSearch->press();
        QVERIFY(!w->txtInput->isHidden());
        QVERIFY(!w->cmdSearch->isEnabled());
        QCOMPARE(w->lblB->text(), QStringLiteral("40"));
        QTest::keyClicks(w->txtInput, QStringLiteral("volcano"));
        QTest::keyClick(w->txtInput, Qt::Key_Backspace);
        QTest::keyClick(w->txtInput, Qt::Key_Left);
        QCOMPARE(w->txtInput->text(), QStringLiteral("volcan"));
        QCOMPARE(w->rs, before);
        verifyAt(w, 40, bank.at(39));
        QVERIFY(!w->Timer5->isRunning());
    }

    // ---------------------------------------------------------------- chapter switch

    void chapterSwitch_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("to a smaller chapter") << "Minerals" << "Climate";
        QTest::newRow("to a chapter with a quote") << "Weather" << "Earth's Atmosphere";
        QTest::newRow("to the whole bank") << "Climate" << "All";
        QTest::newRow("from the whole bank, in capitals") << "All" << "THE OCEANS";
    }
    void chapterSwitch()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString toStored = to == QLatin1String("THE OCEANS") ? QStringLiteral("The Oceans") : to;
        const QStringList questions = questionsOf(*conn, toStored);
        const QString bank = QString::number(questionsOf(*conn, QStringLiteral("All")).size());

        frmMain* w = testsupport::openQuestionWindowOn(from);
        w->cmdLast->press();
        w->cmdPrevious->press();
        w->Timer4->fire();
        markAnswered(w);
        for (auto* counter : {w->txtCount1, w->txtCorrect, w->txtIncorrect, w->txtScore})
            counter->setText(QStringLiteral("3"));
        w->txtCloneTell->setText(QStringLiteral("Clone"));

        w->cmb1->setTextQuietly(to);
        w->cmb1_Change();

        // A name typed in other letter case picks the chapter's own entry.
        QCOMPARE(w->txtK->text(), toStored);
        verifyAt(w, 1, questions.first());
        QVERIFY(answerControlsClear(w, false));
        QCOMPARE(w->txtCount->text(), QString::number(questions.size()));
        QCOMPARE(w->txtSqlCall->text(), bank);
        QCOMPARE(w->ProgressBar1->maximum(), questions.size());
        for (auto* counter : {w->txtCount1, w->txtCorrect, w->txtIncorrect, w->txtScore})
            QCOMPARE(counter->text(), QStringLiteral("0"));
        QCOMPARE(w->txtCloneTell->text(), QString());
        QVERIFY(w->cmdSave2->isHidden());
        QVERIFY(!w->QuestionsLockQuestions()->isVisible());
        const bool wholeBank = to == QLatin1String("All");
        QCOMPARE(w->RenumberDatabase()->isVisible(), wholeBank);
        QCOMPARE(w->RenumberQuestions()->isVisible(), !wholeBank);
        QCOMPARE(lastMessages(), 0);

        // Next runs to the end of the new set and no further.
        for (int i = 1; i < questions.size(); ++i)
            w->cmdNext->press();
        QCOMPARE(lastMessages(), 0);
        verifyAt(w, questions.size(), questions.last());
        w->cmdNext->press();
        QCOMPARE(lastMessages(), 1);
        verifyAt(w, questions.size(), questions.last());
    }

    // After a switch to a typed name (the whole bank, or a name of no chapter), every
    // row of the list is a switch again, the row that was chosen before included.
    void chapterBoxAfterATypedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("typedCount");
        QTest::newRow("the whole bank") << "All" << -1;
        QTest::newRow("a name of no chapter") << "No such chapter" << 0;
    }
    void chapterBoxAfterATypedName()
    {
        QFETCH(QString, typed);
        QFETCH(int, typedCount);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString chapter = QStringLiteral("Minerals");
        const QStringList questions = questionsOf(*conn, chapter);
        if (typedCount < 0)
            typedCount = questionsOf(*conn, QStringLiteral("All")).size();

        frmMain* w = testsupport::openQuestionWindowOn(chapter);
        const int row = w->cmb1->findText(chapter);
        QVERIFY(row >= 0);
        w->cmb1->lineEdit()->setText(typed);
        QTest::keyClick(w->cmb1->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->txtK->text(), typed);
        QCOMPARE(w->txtCount->text(), QString::number(typedCount));
        QCOMPARE(w->cmb1->currentText(), typed);

        // The student picks the chapter the window was opened on.
        w->cmb1->setCurrentIndex(row);
        QCOMPARE(w->txtK->text(), chapter);
        QCOMPARE(w->cmb1->currentText(), chapter);
        verifyAt(w, 1, questions.first());
        QCOMPARE(w->txtCount->text(), QString::number(questions.size()));
    }

    // The chapter box completes a name inline as it is typed; a name typed in full
    // is the chapter taken at Return (or when the box is left), although a longer
    // name begins with it and is offered while typing. The keys go where the
    // student's keys go: to the box, which hands them to its line.
    void aNameTypedInFullIsTheChapter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("offered");   // the line as the completion leaves it
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("byReturn");     // or by leaving the box with Tab
        QTest::newRow("Weather") << "Weather" << "Weathering and Erosion" << "Weather" << true;
        QTest::newRow("weather, letter case aside") << "weather" << "weathering and Erosion" << "Weather" << true;
        QTest::newRow("Earth") << "Earth" << "Earthquakes and Volcanoes" << "Earth" << true;
        QTest::newRow("Weather, the box left") << "Weather" << "Weathering and Erosion" << "Weather" << false;
        QTest::newRow("a start of two names takes the completion")
            << "Weath" << "Weathering and Erosion" << "Weathering and Erosion" << true;
        QTest::newRow("a longer name typed in full") << "Weathering and Erosion" << "Weathering and Erosion"
                                                     << "Weathering and Erosion" << true;
    }
    void aNameTypedInFullIsTheChapter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, offered);
        QFETCH(QString, opened);
        QFETCH(bool, byReturn);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // A chapter whose whole name begins a core chapter's, listed after it.
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), QStringLiteral("Earth")}}));
        QVERIFY(conn->exec(QStringLiteral("insert into Questions (Question, Answer, QNUM, Call, A, B, C, D, Chapter, "
                                          "Remember) values ('What is Earth?', 'A', '1', '195', 'a planet', 'a star', "
                                          "'a moon', 'a comet', 'Earth', 'R')")));
        const QStringList questions = questionsOf(*conn, opened);
        QVERIFY(!questions.isEmpty());

        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
        QWidget* keys = QApplication::focusWidget();
        QVERIFY(keys == w->cmb1 || keys == w->cmb1->lineEdit());
        QTest::keyClick(keys, Qt::Key_Home);
        QTest::keyClick(keys, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(keys, typed);
        // While typing, the rest of the first longer name is offered, selected.
        QCOMPARE(w->cmb1->lineEdit()->text(), offered);
        QCOMPARE(w->cmb1->lineEdit()->selectedText(), offered.mid(typed.size()));
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));

        if (byReturn)
            QTest::keyClick(keys, Qt::Key_Return);
        else
            QTest::keyClick(keys, Qt::Key_Tab);
        QCOMPARE(w->txtK->text(), opened);
        QCOMPARE(w->cmb1->currentText(), opened);
        QCOMPARE(w->txtChapter->text(), opened);
        verifyAt(w, 1, questions.first());
        QCOMPARE(w->txtCount->text(), QString::number(questions.size()));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // A chapter name typed into the chapter box and confirmed with Return opens that
    // chapter: with blanks around it, as every chapter name is taken without them,
    // and also when the box already shows it, after the window went on to questions
    // of other chapters (the questions a search found). A name typed in other letter
    // case names the chapter, whose stored name is the key, is shown and is what Exit
    // records. The student's keys.
    void aTypedNameConfirmedOpensItsChapter_data()
    {
        QTest::addColumn<QString>("before");   // "search": a search with hits first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("a blank before the name") << "" << " Weather" << "Weather";
        QTest::newRow("a blank after the name") << "" << "Weather " << "Weather";
        QTest::newRow("the name the box shows, after a search")
            << "search" << "Minerals" << "Minerals";
        QTest::newRow("the name the box shows, with blanks, after a search")
            << "search" << "  minerals " << "Minerals";
        QTest::newRow("the name the box shows, other letter case, after a search")
            << "search" << "mINERALS" << "Minerals";
        QTest::newRow("the name the box shows, other letter case") << "" << "minerals" << "Minerals";
        QTest::newRow("another chapter, other letter case") << "" << "WEATHER" << "Weather";
    }
    void aTypedNameConfirmedOpensItsChapter()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList questions = questionsOf(*conn, opened);
        QVERIFY(!questions.isEmpty());

        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (before == QLatin1String("search")) {
            QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
            QTest::keyClicks(w->txtInput, QStringLiteral("Glacier"));
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            QTRY_VERIFY(!w->Timer5->isRunning());
            QVERIFY(w->rs->field(QStringLiteral("Chapter")) != QLatin1String("Minerals"));
            // The box and the key still name the chapter.
            QCOMPARE(w->cmb1->currentText(), QStringLiteral("Minerals"));
        }
        // The answered count of the chapter opened starts again.
        w->txtCount1->setText(QStringLiteral("3"));

        QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
        QWidget* keys = QApplication::focusWidget();
        QVERIFY(keys == w->cmb1 || keys == w->cmb1->lineEdit());
        QTest::keyClick(keys, Qt::Key_Home);
        QTest::keyClick(keys, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(keys, typed);
        QTest::keyClick(keys, Qt::Key_Return);

        QCOMPARE(w->txtK->text(), opened);
        QCOMPARE(w->cmb1->currentText(), opened);
        QCOMPARE(w->txtChapter->text(), opened);
        verifyAt(w, 1, questions.first());
        QCOMPARE(w->txtCount->text(), QString::number(questions.size()));
        QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Chapter from Settings1")), opened);
    }

    // ---------------------------------------------------------------- notes and windows

    void notesPanel_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("copy");
        QTest::newRow("locked") << "Locked" << false;
        QTest::newRow("unlocked") << "Unlocked" << true;
        QTest::newRow("new") << "New" << false;
    }
    void notesPanel()
    {
        QFETCH(QString, state);
        QFETCH(bool, copy);
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Weather"));
        w->lblState->setText(state);
        QVERIFY(w->grpNotes->isHidden() && w->grp2->isHidden() && w->cmdCopy->isHidden());
        w->cmdNotes->press();
        QVERIFY(!w->grpNotes->isHidden());
        QVERIFY(!w->grp2->isHidden());
        QCOMPARE(w->cmdCopy->isHidden(), !copy);
        w->cmdNotes->press();
        QVERIFY(w->grpNotes->isHidden() && w->grp2->isHidden() && w->cmdCopy->isHidden());
    }

    void otherWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("Terminology") << "cmdTerms" << "Terminology Library";
        QTest::newRow("Print") << "cmdBuild" << "Marrowdene Printing Center";
        QTest::newRow("About Halvoran") << "HelpAboutPendra417" << "About Halvoran Lernwise Version 1.0 - Apple Version";
        QTest::newRow("Marrowdene Website") << "HelpMarrowdeneWebsite" << "Connect To Marrowdene On The Internet";
    }
    void otherWindows()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Weather"));
        const auto run = [&] {
            if (command.startsWith(QLatin1String("cmd")))
                QVERIFY(w->pressButton(command));
            else
                w->chooseMenuItem(command);
        };
        const auto opened = [&]() -> toolkit::Window* {
            for (toolkit::Window* window : toolkit::Window::liveWindows())
                if (window->windowTitle() == title && !window->isClosing())
                    return window;
            return nullptr;
        };
        QVERIFY(!opened());
        run();
        toolkit::Window* first = opened();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // Once more: the same window comes forward, no second one.
        run();
        QCOMPARE(opened(), first);
        int count = 0;
        for (toolkit::Window* window : toolkit::Window::liveWindows())
            count += window->windowTitle() == title ? 1 : 0;
        QCOMPARE(count, 1);
        QVERIFY(frmMain::isOpen());
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestQwNavigation)
#include "test_qw_navigation.moc"
