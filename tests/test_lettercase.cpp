// Letters beyond A to Z: the one fold that compares texts, in C++ and in SQL alike;
// in the question window a chapter key in other letter case opens the chapter, and
// the search box finds a text in other letter case.
#include "database/connection.h"
#include "database/lettercase.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// A chapter of two questions whose name and texts have letters beyond ASCII.
void addChapter(db::Connection& conn, const QString& chapter)
{
    QVERIFY(conn.insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), chapter}}));
    const QStringList questions{QStringLiteral("Was untersucht die Ökologie?"),
                                QStringLiteral("Wann beginnt L'ÉTÉ auf der Straße?")};
    for (int i = 0; i < questions.size(); ++i)
        QVERIFY(conn.insert(QStringLiteral("Questions"),
                            {{QStringLiteral("Question"), questions[i]},
                             {QStringLiteral("Answer"), QStringLiteral("A")},
                             {QStringLiteral("QNUM"), QString::number(i + 1)},
                             {QStringLiteral("A"), QStringLiteral("eins")},
                             {QStringLiteral("Chapter"), chapter},
                             {QStringLiteral("Remember"), QStringLiteral("R")}}));
}

} // namespace

class TestLetterCase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // The fold the program compares by is the one SQL's UPPER folds by: whatever the
    // C++ side takes for one text, a select by UPPER(col) = UPPER(?) finds as one.
    void oneFoldInCAndInSql_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("folded");   // the fold of a
        QTest::addColumn<bool>("same");
        QTest::newRow("ß / SS") << "Straße" << "STRASSE" << "STRASSE" << true;
        QTest::newRow("ß / ss") << "straße" << "Strasse" << "STRASSE" << true;
        QTest::newRow("Ö / ö") << "Ökologie" << "ökologie" << "ÖKOLOGIE" << true;
        QTest::newRow("É / é") << "Été" << "été" << "ÉTÉ" << true;
        QTest::newRow("ligature fi / FI") << "De\uFB01nitions" << "DEFINITIONS" << "DEFINITIONS" << true;
        QTest::newRow("ASCII") << "Weather" << "wEATHER" << "WEATHER" << true;
        QTest::newRow("an accent is a letter") << "été" << "ete" << "ÉTÉ" << false;
        QTest::newRow("Ö is not O") << "Öl" << "Ol" << "ÖL" << false;
        // Trimming is the business of who compares names, not of the fold.
        QTest::newRow("blanks are kept") << " Rocks " << "Rocks" << " ROCKS " << false;
    }
    void oneFoldInCAndInSql()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, folded);
        QFETCH(bool, same);
        QCOMPARE(db::lettercase::fold(a), folded);
        QCOMPARE(db::lettercase::sameText(a, b), same);
        QCOMPARE(db::lettercase::sameText(b, a), same);

        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("SELECT UPPER(?)"), {a}), folded);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("SELECT UPPER(?) = UPPER(?)"), {a, b}),
                 same ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void aKeyInOtherLetterCaseOpensTheChapter_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("key");
        QTest::newRow("Ökologie / ökologie") << "Ökologie" << "ökologie";
        QTest::newRow("ÉTÉ / été") << "ÉTÉ" << "été";
        QTest::newRow("Straße / STRASSE") << "Straße" << "STRASSE";
    }
    void aKeyInOtherLetterCaseOpensTheChapter()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, key);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        addChapter(*conn, chapter);

        frmMain* w = testsupport::openQuestionWindowOn(key);

        // No "There are no questions in Chapter ..." question was asked.
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(" | ")));
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
        QCOMPARE(w->txtChapter->text(), chapter);
    }

    void theSearchFindsOtherLetterCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");   // the question found, empty for none
        QTest::newRow("ökologie") << "ökologie" << "Was untersucht die Ökologie?";
        QTest::newRow("l'été") << "l'été" << "Wann beginnt L'ÉTÉ auf der Straße?";
        QTest::newRow("STRASSE") << "STRASSE" << "Wann beginnt L'ÉTÉ auf der Straße?";
        QTest::newRow("accents count") << "okologie" << "";
    }
    void theSearchFindsOtherLetterCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        addChapter(*conn, QStringLiteral("Ökologie"));
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        const QString bank = w->txtCount->text();

        w->cmdSearch->press();
        w->txtInput->setText(typed);
        w->txtInput_KeyDown(QStringLiteral("\r"));

        if (found.isEmpty()) {
            QCOMPARE(w->txtCount->text(), bank);
        } else {
            QCOMPARE(w->txtCount->text(), QStringLiteral("1"));
            QCOMPARE(w->rs->field(QStringLiteral("Question")), found);
        }
    }
};

QTEST_MAIN(TestLetterCase)
#include "test_lettercase.moc"
