// The browsing history: a chronological record with a place in it, steps that
// record nothing, and a limit of 101 entries.
#include "rules/history.h"

#include <QtTest>

namespace {
struct Outcome {
    QStringList returned; // what each step handed back to load
};

// Runs a script against a history the way the web window drives it:
//   word  - a load of that address is reported (Add)
//   <  >  - a step back / forward, then the load of its address is reported
//   <? >? - a step whose load is never reported
Outcome run(HistoryClass& h, const QString& script)
{
    Outcome out;
    // Tokens are split on spaces with empty ones dropped, so the doubled and leading blanks in " x
    // x" never reach the history.
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('<')) || token.startsWith(QLatin1Char('>'))) {
            // A token starting with '<' steps back and any other step token steps forward; the
            // address is recorded even when the step changes nothing.
            const QString address = token.startsWith(QLatin1Char('<')) ? h.Back() : h.Fwd();
            out.returned << address;
            // A trailing '?' leaves the step unreported, which is how the data builds a history
            // with a step still pending.
            if (!token.endsWith(QLatin1Char('?')))
                h.Add(address);
        } else {
            h.Add(token);
        }
    }
    return out;
}
} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a script, the addresses its steps returned, and the entries, position,
    // validBack, validFwd and stepPending expected afterwards.
    void steps_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("returned");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("fwd");
        QTest::addColumn<bool>("pending");

        using L = QStringList;
        QTest::newRow("nothing yet") << "" << L{} << L{} << 0 << false << false << false;
        QTest::newRow("first load") << "A" << L{} << L{"A"} << 0 << false << false << false;
        QTest::newRow("same address twice") << "A A" << L{} << L{"A", "A"} << 1 << true << false << false;
        // Trace: A B C gives position 2; '<' returns B (1), '<' returns A (0); D is appended after
        // C at 3; '<' returns C, leaving position 2 with both directions open.
        QTest::newRow("worked example")
            << "A B C < < D <" << L{"B", "A", "C"} << L{"A", "B", "C", "D"} << 2 << true << true << false;
        QTest::newRow("new load keeps the entries ahead")
            << "A B C < D <" << L{"B", "C"} << L{"A", "B", "C", "D"} << 2 << true << true << false;
        QTest::newRow("back to the first entry")
            << "A B <" << L{"A"} << L{"A", "B"} << 0 << false << true << false;
        QTest::newRow("forward onto the last entry")
            << "A B C < < > >" << L{"B", "A", "B", "C"} << L{"A", "B", "C"} << 2 << true << false << false;
        // After '>?' the position is already 1, yet back is false while the step waits to be
        // reported; the next row shows back turning true once the load arrives.
        QTest::newRow("forward from the first entry, unreported")
            << "A B < >?" << L{"A", "B"} << L{"A", "B"} << 1 << false << false << true;
        QTest::newRow("forward from the first entry, reported")
            << "A B < >" << L{"A", "B"} << L{"A", "B"} << 1 << true << false << false;
        // '<?' moves to B at 1; the load of D that follows is taken as the step's load and adds
        // nothing, clearing the pending step.
        QTest::newRow("unreported step swallows the next load")
            << "A B C <? D" << L{"B"} << L{"A", "B", "C"} << 1 << true << true << false;
        QTest::newRow("back at the first entry changes nothing")
            << "A <?" << L{"A"} << L{"A"} << 0 << false << false << false;
        QTest::newRow("forward at the last entry changes nothing")
            << "A B >?" << L{"B"} << L{"A", "B"} << 1 << true << false << false;
        // Steps on an empty history return empty addresses and leave no step pending.
        QTest::newRow("steps on an empty history")
            << "<? >?" << L{"", ""} << L{} << 0 << false << false << false;
        QTest::newRow("addresses stored as given")
            << " x  x" << L{} << L{"x", "x"} << 1 << true << false << false;
    }
    void steps()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, returned);
        QFETCH(QStringList, list);
        QFETCH(int, pos);
        QFETCH(bool, back);
        QFETCH(bool, fwd);
        QFETCH(bool, pending);

        HistoryClass h;
        const Outcome out = run(h, script);
        QCOMPARE(out.returned, returned);
        QCOMPARE(h.entries(), list);
        QCOMPARE(h.position(), pos);
        QCOMPARE(h.validBack(), back);
        QCOMPARE(h.validFwd(), fwd);
        QCOMPARE(h.stepPending(), pending);
    }

    // Blanks, letter case and an empty address are all stored verbatim and in order.
    void addressesAreNotNormalised()
    {
        HistoryClass h;
        const QStringList odd{" http://a.example/ ", "HTTP://A.EXAMPLE", ". . . http://a.example", ""};
        for (const QString& a : odd)
            h.Add(a);
        QCOMPARE(h.entries(), odd);
    }

    void limit_data()
    {
        QTest::addColumn<int>("loads");
        QTest::newRow("100") << 100;
        QTest::newRow("101 fills") << 101;
        QTest::newRow("102 drops the oldest") << 102;
        QTest::newRow("250") << 250;
    }
    void limit()
    {
        QFETCH(int, loads);
        HistoryClass h;
        for (int i = 0; i < loads; ++i)
            h.Add(QStringLiteral("u%1").arg(i));
        // The history keeps at most 101 entries, dropping from the front: 250 loads keep u149 to
        // u249, with the position on the last entry at 100.
        const int kept = qMin(loads, 101);
        const int oldest = loads - kept;
        QCOMPARE(h.entries().size(), kept);
        QCOMPARE(h.entries().first(), QStringLiteral("u%1").arg(oldest));
        QCOMPARE(h.entries().last(), QStringLiteral("u%1").arg(loads - 1));
        QCOMPARE(h.position(), kept - 1);
        QVERIFY(h.validBack());
        QVERIFY(!h.validFwd());

        // Walking all the way back ends on the oldest entry still kept.
        QString address;
        // Each of the kept-1 reported back steps moves one entry toward position 0.
        for (int i = 0; i < kept - 1; ++i) {
            address = h.Back();
            h.Add(address);
        }
        QCOMPARE(address, QStringLiteral("u%1").arg(oldest));
        QVERIFY(!h.validBack());
        QVERIFY(h.validFwd());
    }

    void loadAfterLimitWhileBack()
    {
        // A load while standing back still appends at the end and drops the oldest.
        HistoryClass h;
        for (int i = 0; i < 101; ++i)
            h.Add(QStringLiteral("u%1").arg(i));
        // Each reported back step moves one place: from 100 to 99 returning u99, then to 98
        // returning u98.
        h.Add(h.Back());
        h.Add(h.Back());
        QCOMPARE(h.position(), 98);
        // The load is appended after u100 rather than at 99; the full list drops u0, leaving u1 to
        // u100 and new at position 100.
        h.Add(QStringLiteral("new"));
        QCOMPARE(h.entries().size(), 101);
        QCOMPARE(h.entries().first(), QStringLiteral("u1"));
        QCOMPARE(h.entries().last(), QStringLiteral("new"));
        QCOMPARE(h.position(), 100);
        // The step back from new lands on u100, the entry that stood last before the load.
        QCOMPARE(h.Back(), QStringLiteral("u100"));
    }
};

// The history needs no widgets, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
