// The arithmetic and texts of answering: counters, the score, the right letter, the
// memory marks of an answer and the spoken verdict.
#include "rules/scoring.h"

#include <QtTest>

// Qt data-driven tests. Each slot ending in _data fills a table of named rows, and its paired slot
// runs once per row, fetching the columns by name. A new case is one more row, and its value types
// must match both the addColumn and QFETCH types exactly.
class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void score_data()
    {
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("incorrect");
        QTest::addColumn<int>("expected");
        // Worked number: 2 of 3 is 66.67 percent, and the expected 66 shows the score truncates
        // rather than rounds.
        QTest::newRow("2 right 1 wrong drops the fraction") << qint64(2) << qint64(1) << 66;
        QTest::newRow("1 right 2 wrong") << qint64(1) << qint64(2) << 33;
        QTest::newRow("97 right none wrong is perfect") << qint64(97) << qint64(0) << 100;
        QTest::newRow("1 right") << qint64(1) << qint64(0) << 100;
        QTest::newRow("nothing counted") << qint64(0) << qint64(0) << 0;
        QTest::newRow("all wrong") << qint64(0) << qint64(5) << 0;
        QTest::newRow("199 of 200") << qint64(199) << qint64(1) << 99;
        QTest::newRow("2 of 3 just under 67") << qint64(2) << qint64(1) << 66;
        // The total of 4,000,000,000 exceeds the 32-bit range, so the score has to add and divide
        // in 64 bits to reach 50.
        QTest::newRow("large counts do not overflow") << qint64(2000000000) << qint64(2000000000) << 50;
        // Negative counts are clamped, so the score stays within 0 to 100 whatever the inputs.
        QTest::newRow("negative counts are nothing") << qint64(-3) << qint64(0) << 0;
        QTest::newRow("negative wrong count cannot lift above 100") << qint64(5) << qint64(-2) << 100;
    }
    void score()
    {
        QFETCH(qint64, correct);
        QFETCH(qint64, incorrect);
        QFETCH(int, expected);
        QCOMPARE(scoring::score(correct, incorrect), expected);
    }

    // QCOMPARE returns from the slot on the first mismatch, so a failure reports only the smallest
    // failing n.
    void everyPerfectScoreIs100()
    {
        // The fault this guards against: 100 / n * n falling just below 100.
        for (int n = 1; n <= 5000; ++n)
            QCOMPARE(scoring::score(n, 0), 100);
    }

    void scoreText_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("incorrect");
        QTest::addColumn<QString>("expected");
        // The text form parses both fields and returns the score as text. Empty or non-numeric
        // fields count as 0, and surrounding blanks are trimmed, so " 3 " and " 1 " give 3 of 4,
        // which is 75.
        QTest::newRow("fields") << "2" << "1" << "66";
        QTest::newRow("empty fields") << "" << "" << "0";
        QTest::newRow("text that is no number") << "abc" << "1" << "0";
        QTest::newRow("blanks around") << " 3 " << " 1 " << "75";
    }
    void scoreText()
    {
        QFETCH(QString, correct);
        QFETCH(QString, incorrect);
        QFETCH(QString, expected);
        QCOMPARE(scoring::scoreText(correct, incorrect), expected);
    }

    void addOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The counter text is read as a number and one is added. Anything unreadable counts as 0,
        // so it becomes "1".
        QTest::newRow("empty reads 0") << "" << "1";
        QTest::newRow("zero") << "0" << "1";
        QTest::newRow("number") << "41" << "42";
        QTest::newRow("not a number reads 0") << "x" << "1";
        QTest::newRow("blanks") << " 7 " << "8";
        // The fraction is dropped before adding, so 2.9 reads as 2 and gives 3.
        QTest::newRow("fraction dropped") << "2.9" << "3";
        // At the 32-bit maximum the counter stays put instead of wrapping to a negative value.
        QTest::newRow("held at the 32-bit top") << "2147483647" << "2147483647";
    }
    void addOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(scoring::addOne(text), expected);
    }

    void isRight_data()
    {
        QTest::addColumn<QString>("correctLetter");
        QTest::addColumn<QChar>("chosen");
        QTest::addColumn<bool>("right");
        // The letters are compared case-insensitively, but the correct letter must be exactly one
        // character. A trailing blank or an empty field never matches.
        QTest::newRow("same letter") << "C" << QChar('C') << true;
        QTest::newRow("other case") << "c" << QChar('C') << true;
        QTest::newRow("other letter") << "B" << QChar('C') << false;
        QTest::newRow("no correct letter") << "" << QChar('A') << false;
        QTest::newRow("more than the letter") << "A " << QChar('A') << false;
    }
    void isRight()
    {
        QFETCH(QString, correctLetter);
        QFETCH(QChar, chosen);
        QFETCH(bool, right);
        QCOMPARE(scoring::isRight(correctLetter, chosen), right);
    }

    void memoryMarks_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QChar>("chosen");
        QTest::addColumn<QString>("expected"); // column=value, in the order written
        // A right answer writes three pairs and a wrong one writes five. Snoop always gets the
        // chosen letter, and the pair order is compared as well as the contents.
        QTest::newRow("right") << true << QChar('B') << "X=,Snoop=B,Remember=X";
        QTest::newRow("wrong") << false << QChar('D') << "X=X,Elephant=X,E=X,Snoop=D,Remember=X";
    }
    void memoryMarks()
    {
        QFETCH(bool, right);
        QFETCH(QChar, chosen);
        QFETCH(QString, expected);
        QStringList written;
        // Each mark is a column and value pair, written out in the order memoryMarks returns them.
        for (const auto& [column, value] : scoring::memoryMarks(right, chosen))
            written << column + QLatin1Char('=') + value;
        QCOMPARE(written.join(QLatin1Char(',')), expected);
    }

    void verdictSentences_data()
    {
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("correct") << "Correct" << "B" << QStringList{"Correct!"};
        // An incorrect verdict with a letter yields three sentences, the last being the letter's
        // name taken from the passed list. The exact trailing blank of the middle sentence is part
        // of the expectation.
        QTest::newRow("incorrect A") << "Incorrect" << "A"
                                     << QStringList{"Incorrect!", "The Correct Answer was A! ", "alpha"};
        QTest::newRow("incorrect B") << "Incorrect" << "B"
                                     << QStringList{"Incorrect!", "The Correct Answer was B! ", "beta"};
        QTest::newRow("incorrect C has no final blank")
            << "Incorrect" << "C" << QStringList{"Incorrect!", "The Correct Answer was C!", "gamma"};
        QTest::newRow("incorrect D") << "Incorrect" << "D"
                                     << QStringList{"Incorrect!", "The Correct Answer was D! ", "delta"};
        // The letter is upper-cased in the sentence and still picks its name case-insensitively.
        QTest::newRow("letter in small case") << "Incorrect" << "d"
                                              << QStringList{"Incorrect!", "The Correct Answer was D! ", "delta"};
        QTest::newRow("no correct letter") << "Incorrect" << "" << QStringList{"Incorrect!"};
        // An empty verdict, or any word other than the two verdicts in any case, yields no
        // sentences at all.
        QTest::newRow("no verdict") << "" << "A" << QStringList{};
        QTest::newRow("verdict in small case") << "correct" << "A" << QStringList{"Correct!"};
        QTest::newRow("another word") << "Correctly" << "A" << QStringList{};
    }
    void verdictSentences()
    {
        QFETCH(QString, verdict);
        QFETCH(QString, letter);
        QFETCH(QStringList, expected);
        // The names are given in order for A to D, so each letter selects its own entry.
        QCOMPARE(scoring::verdictSentences(verdict, letter, {"alpha", "beta", "gamma", "delta"}), expected);
    }
};

// Runs without a GUI application. The moc include is needed because the Q_OBJECT class lives in
// this .cpp file.
QTEST_GUILESS_MAIN(TestScoring)
#include "test_scoring.moc"
