// The terminology library: opening on the shipped glossary, choosing, reading
// aloud, adding, changing and deleting terms (apostrophes included), the count,
// the editing buttons, and a database that cannot be opened.
#include "database/connection.h"
#include "database/recordset.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "testsupport.h"

#include <QtTest>

namespace {
using testsupport::listRows;

// Chooses the first list row that reads `text`, as a click would.
void choose(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

// The glossary as "term|definition" in table order.
QStringList glossaryRows(db::Connection& conn)
{
    QStringList rows;
    const db::RecordSetPtr set = conn.select(QStringLiteral("select terms, def from Terms"));
    for (; set && !set->eof(); set->moveNext())
        rows << set->field(QStringLiteral("terms")) + QLatin1Char('|') + set->field(QStringLiteral("def"));
    return rows;
}

void replaceGlossary(const testsupport::AppFolder& app, const QList<QPair<QString, QString>>& terms)
{
    auto conn = testsupport::openDatabase(app);
    QVERIFY(conn->exec(QStringLiteral("DELETE FROM Terms")));
    for (const auto& [term, def] : terms)
        QVERIFY(conn->exec(QStringLiteral("INSERT INTO Terms (terms, def) VALUES (?, ?)"), {term, def}));
}

// Types into a field as the student would, so that its key-up handler runs.
void typeInto(QWidget* field, const QString& text)
{
    QTest::keyClicks(field, text);
}

void replaceText(QLineEdit* field, const QString& text)
{
    field->clear();
    typeInto(field, text);
}
void replaceText(QTextEdit* field, const QString& text)
{
    field->clear();
    typeInto(field, text);
}

struct Buttons {
    bool newEnabled, saveEnabled, deleteEnabled;
};
Buttons buttons(const frmTerms* w)
{
    return {w->cmdNew->isEnabled(), w->cmdSave->isEnabled(), w->cmdDelete->isEnabled()};
}
} // namespace

class TestTerms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
        toolkit::Speech::clearRecorded();
        testsupport::resetQuits();
    }

    void opensOnTheShippedGlossary()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmTerms* w = frmTerms::ref();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Terminology Library"));
        QCOMPARE(w->content()->size(), QSize(1115, 566));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        // Every term, sorted, none chosen; the count is the table's.
        const QStringList table = glossaryRows(*conn);
        QStringList terms;
        for (const QString& row : table)
            terms << row.section(QLatin1Char('|'), 0, 0);
        QStringList sorted = terms;
        sorted.sort();
        QCOMPARE(listRows(w->List1), sorted);
        QCOMPARE(w->txtCount->text(), QString::number(table.size()));
        QVERIFY(w->List1->selectedItems().isEmpty());

        // The first term in table order is on display, in the fields and in large type.
        QCOMPARE(w->txtTerm->text(), terms.first());
        QCOMPARE(w->lblTerm->text(), terms.first());
        QCOMPARE(w->txtDef->toPlainText(), table.first().section(QLatin1Char('|'), 1));
        QCOMPARE(w->lblDef->text(), w->txtDef->toPlainText());

        // Locked: read-only fields, no editing button enabled, "Update" not offered.
        QCOMPARE(w->cmdUnlock->text(), QStringLiteral("Unlock"));
        QVERIFY(w->txtTerm->isReadOnly());
        QVERIFY(w->txtDef->isReadOnly());
        const Buttons b = buttons(w);
        QVERIFY(!b.newEnabled && !b.saveEnabled && !b.deleteEnabled);
        QVERIFY(w->cmdSave->isHidden());

        // Its backdrops come from the picture catalogue.
        QVERIFY(w->Canvas1->backdrop());
        QVERIFY(w->Canvas2->backdrop());
    }

    // Shown and made the active window as the program shows it: the list is the
    // first control to take the keyboard, and that alone chooses no term. The first
    // term in table order is not the first of the sorted list, so the two are told apart.
    void theFocusAtOpeningChoosesNoTerm()
    {
        testsupport::AppFolder app;
        replaceGlossary(app, {{QStringLiteral("Zircon"), QStringLiteral("A hard mineral.")},
                              {QStringLiteral("Apatite"), QStringLiteral("A phosphate mineral.")}});
        frmTerms* w = frmTerms::ref();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_VERIFY(w->List1->hasFocus());

        QCOMPARE(listRows(w->List1), (QStringList{"Apatite", "Zircon"}));
        QVERIFY(!w->List1->currentItem());
        QVERIFY(w->List1->selectedItems().isEmpty());
        QCOMPARE(w->txtTerm->text(), QStringLiteral("Zircon"));
        QCOMPARE(w->lblDef->text(), QStringLiteral("A hard mineral."));
        QCOMPARE(w->txtK->text(), QStringLiteral("txtK"));
        QVERIFY(!w->cmdDelete->isEnabled());

        // Leaving the list and coming back by Tab chooses nothing either.
        QTest::mouseClick(w->txtCount, Qt::LeftButton);
        QTRY_VERIFY(!w->List1->hasFocus());
        w->List1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->List1->hasFocus());
        QVERIFY(!w->List1->currentItem());
        QCOMPARE(w->txtTerm->text(), QStringLiteral("Zircon"));
        QVERIFY(!w->cmdDelete->isEnabled());

        // The arrow key still starts from the first sorted term, and that is a choice.
        QTest::keyClick(w->List1, Qt::Key_Down);
        QCOMPARE(w->List1->currentItem()->text(), QStringLiteral("Apatite"));
        QCOMPARE(w->txtTerm->text(), QStringLiteral("Apatite"));
        QVERIFY(w->cmdDelete->isEnabled());
    }

    void choosingShowsTheTermWhateverItsCase()
    {
        testsupport::AppFolder app;
        replaceGlossary(app, {{QStringLiteral("Zenith"), QStringLiteral("The point overhead.")},
                              {QStringLiteral("ALBEDO"), QStringLiteral("Reflected share.")},
                              {QStringLiteral("albedo"), QStringLiteral("The second row.")}});
        frmTerms* w = frmTerms::ref();
        QCOMPARE(w->txtCount->text(), QStringLiteral("3"));
        // Not the first row of the sorted list: the first row in table order.
        QCOMPARE(w->txtTerm->text(), QStringLiteral("Zenith"));

        // Choosing enables Delete also while locked; the same term twice shows the
        // first of its rows in table order.
        choose(w->List1, QStringLiteral("albedo"));
        QCOMPARE(w->txtK->text(), QStringLiteral("albedo"));
        QCOMPARE(w->txtTerm->text(), QStringLiteral("ALBEDO"));
        QCOMPARE(w->lblDef->text(), QStringLiteral("Reflected share."));
        QVERIFY(w->cmdDelete->isEnabled());
        QVERIFY(!w->cmdNew->isEnabled());

        // A cleared choice shows nothing and gives Delete nothing to act on.
        w->List1->setCurrentRow(-1);
        QCOMPARE(w->txtTerm->text(), QString());
        QCOMPARE(w->lblTerm->text(), QString());
        QVERIFY(!w->cmdDelete->isEnabled());
    }

    void readsTheTermAndItsDefinition()
    {
        testsupport::AppFolder app;
        frmTerms* w = frmTerms::ref();
        choose(w->List1, QStringLiteral("Albedo"));
        toolkit::Speech::clearRecorded();
        w->cmdRead->click();
        const QList<toolkit::Speech::Utterance> said = toolkit::Speech::recorded();
        QCOMPARE(said.size(), 3);
        QCOMPARE(said[0].text, QStringLiteral(" "));
        QVERIFY(said[0].interrupt);
        QCOMPARE(said[1].text, QStringLiteral("Albedo !"));
        QVERIFY(!said[1].interrupt);
        QCOMPARE(said[2].text, w->txtDef->toPlainText() + QStringLiteral(" ."));
        QVERIFY(!said[2].interrupt);
    }

    void keysKeepTheLargeLabelsInStep()
    {
        testsupport::AppFolder app;
        frmTerms* w = frmTerms::ref();
        choose(w->List1, QStringLiteral("Albedo"));
        w->cmdUnlock->press();
        QCOMPARE(w->cmdUnlock->text(), QStringLiteral("Lock"));
        QVERIFY(w->cmdSave->isVisible());
        const Buttons unlocked = buttons(w);
        QVERIFY(unlocked.newEnabled && unlocked.saveEnabled && unlocked.deleteEnabled);

        typeInto(w->txtTerm, QStringLiteral("s"));
        QCOMPARE(w->lblTerm->text(), QStringLiteral("Albedos"));
        QVERIFY(w->cmdNew->isEnabled());

        w->txtDef->moveCursor(QTextCursor::End);
        typeInto(w->txtDef, QStringLiteral("!"));
        QVERIFY(w->lblDef->text().endsWith(QLatin1Char('!')));
        const Buttons typed = buttons(w);
        QVERIFY(!typed.newEnabled && typed.saveEnabled && !typed.deleteEnabled);

        // Locking takes every editing button and the Update button away.
        w->cmdUnlock->press();
        QCOMPARE(w->cmdUnlock->text(), QStringLiteral("Unlock"));
        QVERIFY(w->txtTerm->isReadOnly());
        QVERIFY(w->cmdSave->isHidden());
        const Buttons locked = buttons(w);
        QVERIFY(!locked.newEnabled && !locked.saveEnabled && !locked.deleteEnabled);
        // A key in the locked definition field does not make Update reachable.
        typeInto(w->txtDef, QStringLiteral("x"));
        QVERIFY(!w->cmdSave->isEnabled());
    }

    void deleteNeedsAChosenTerm()
    {
        testsupport::AppFolder app;
        frmTerms* w = frmTerms::ref();
        // Right after opening the first row is shown, but nothing is chosen.
        w->cmdUnlock->press();
        QVERIFY(!w->cmdDelete->isEnabled());
        w->cmdDelete->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    void addsChangesAndDeletesTerms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("apostrophe") << QStringLiteral("Earth's crust") << QStringLiteral("Earth's crust");
        QTest::newRow("quotes and blanks") << QStringLiteral("  O'Brien's 'rule'  ")
                                           << QStringLiteral("O'Brien's 'rule'");
        QTest::newRow("doubled quote") << QStringLiteral("it''s") << QStringLiteral("it''s");
    }
    void addsChangesAndDeletesTerms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList before = glossaryRows(*conn);
        frmTerms* w = frmTerms::ref();
        const int listed = w->List1->count();

        // New: the count waits for the table.
        w->cmdUnlock->press();
        w->cmdNew->press();
        QCOMPARE(w->txtLook->text(), QStringLiteral("New"));
        QCOMPARE(w->txtCount->text(), QString::number(before.size()));
        QCOMPARE(w->txtTerm->text(), QString());
        QCOMPARE(w->lblDef->text(), QString());
        typeInto(w->txtTerm, typed);
        typeInto(w->txtDef, QStringLiteral(" Its definition. "));
        w->cmdSave->press();
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::last()));

        // Stored trimmed, listed as stored at the end, counted; New has ended.
        QCOMPARE(glossaryRows(*conn), before + QStringList{stored + QStringLiteral("|Its definition.")});
        QCOMPARE(w->List1->count(), listed + 1);
        QCOMPARE(w->List1->item(listed)->text(), stored);
        QCOMPARE(w->txtCount->text(), QString::number(before.size() + 1));
        QVERIFY(w->txtLook->text() != QStringLiteral("New"));
        const Buttons saved = buttons(w);
        QVERIFY(saved.newEnabled && !saved.saveEnabled);

        // Chosen again from the list (the lookup holds its quotes), changed in place.
        choose(w->List1, stored);
        QCOMPARE(w->txtTerm->text(), stored);
        QCOMPARE(w->txtDef->toPlainText(), QStringLiteral("Its definition."));
        replaceText(w->txtDef, QStringLiteral("A better one's."));
        w->cmdSave->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(glossaryRows(*conn), before + QStringList{stored + QStringLiteral("|A better one's.")});

        // Deleted: the row, its list entry and one from the count.
        choose(w->List1, stored);
        toolkit::MessageLog::answer(true);
        w->cmdDelete->press();
        QCOMPARE(toolkit::MessageLog::last(),
                 QStringLiteral("Do you really want to delete definition ") + stored + QStringLiteral("? "));
        QCOMPARE(glossaryRows(*conn), before);
        QVERIFY(w->List1->findItems(stored, Qt::MatchExactly).isEmpty());
        QCOMPARE(w->List1->count(), listed);
        QCOMPARE(w->txtCount->text(), QString::number(before.size()));
        QVERIFY(!w->cmdDelete->isEnabled());
    }

    void newThenAnotherChoiceUpdatesTheChosenTerm()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList before = glossaryRows(*conn);
        frmTerms* w = frmTerms::ref();
        choose(w->List1, QStringLiteral("Albedo"));
        w->cmdUnlock->press();
        w->cmdNew->press();
        typeInto(w->txtTerm, QStringLiteral("Half-typed"));

        // The new entry is abandoned by choosing another term, which is then edited.
        choose(w->List1, QStringLiteral("Anemometer"));
        QVERIFY(w->txtLook->text() != QStringLiteral("New"));
        QCOMPARE(w->txtTerm->text(), QStringLiteral("Anemometer"));
        replaceText(w->txtDef, QStringLiteral("Measures the wind."));
        w->cmdSave->press();

        // No new row, Albedo untouched, the chosen term changed.
        QStringList expected = before;
        for (QString& row : expected)
            if (row.startsWith(QStringLiteral("Anemometer|")))
                row = QStringLiteral("Anemometer|Measures the wind.");
        QCOMPARE(glossaryRows(*conn), expected);
        QCOMPARE(w->txtCount->text(), QString::number(before.size()));
    }

    void aSavedNewTermIsTheOneUpdated()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList before = glossaryRows(*conn);
        frmTerms* w = frmTerms::ref();
        choose(w->List1, QStringLiteral("Albedo"));
        w->cmdUnlock->press();
        w->cmdNew->press();
        typeInto(w->txtTerm, QStringLiteral("Geyser"));
        typeInto(w->txtDef, QStringLiteral("A hot spring."));
        w->cmdSave->press();
        // A second Update right after changes the new row, neither Albedo nor a third row.
        typeInto(w->txtDef, QStringLiteral(" It erupts."));
        w->cmdSave->press();
        QCOMPARE(glossaryRows(*conn), before + QStringList{QStringLiteral("Geyser|A hot spring. It erupts.")});
        QCOMPARE(w->txtCount->text(), QString::number(before.size() + 1));
        // Nothing is chosen in the list: the new term cannot be deleted from there.
        QVERIFY(!w->cmdDelete->isEnabled());
    }

    void afterADeletionUpdateWritesNothing()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmTerms* w = frmTerms::ref();
        choose(w->List1, QStringLiteral("Albedo"));
        w->cmdUnlock->press();
        toolkit::MessageLog::answer(true);
        w->cmdDelete->press();
        const QStringList afterDelete = glossaryRows(*conn);
        QCOMPARE(afterDelete.size(), 100);
        QVERIFY(!w->cmdSave->isEnabled());

        // The first row of the fresh listing is not on display: typing and Update
        // must not write it.
        replaceText(w->txtDef, QStringLiteral("Overwritten?"));
        QVERIFY(!w->cmdSave->isEnabled());
        w->cmdSave->press();
        QCOMPARE(glossaryRows(*conn), afterDelete);
    }

    void deletesTheFirstOfTwoEqualTerms()
    {
        testsupport::AppFolder app;
        replaceGlossary(app, {{QStringLiteral("Delta"), QStringLiteral("first")},
                              {QStringLiteral("Basin"), QStringLiteral("low land")},
                              {QStringLiteral("delta"), QStringLiteral("second")}});
        auto conn = testsupport::openDatabase(app);
        frmTerms* w = frmTerms::ref();
        w->List1->setCurrentRow(2);   // sorted: Basin, Delta, delta
        QCOMPARE(w->txtDef->toPlainText(), QStringLiteral("first"));
        toolkit::MessageLog::answer(false);
        w->cmdDelete->press();
        QCOMPARE(glossaryRows(*conn).size(), 3);

        toolkit::MessageLog::answer(true);
        w->cmdDelete->press();
        QCOMPARE(glossaryRows(*conn),
                 (QStringList{QStringLiteral("Basin|low land"), QStringLiteral("delta|second")}));
        QCOMPARE(listRows(w->List1), (QStringList{QStringLiteral("Basin"), QStringLiteral("Delta")}));
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
    }

    void oneConnectionForTheWindowsLife()
    {
        testsupport::AppFolder app;
        frmTerms* w = frmTerms::ref();
        const std::shared_ptr<db::Connection> first = w->QRT7B;
        choose(w->List1, QStringLiteral("Albedo"));
        choose(w->List1, QStringLiteral("Anemometer"));
        QCOMPARE(w->QRT7B.get(), first.get());
    }

    void createCustomTestAndExit()
    {
        testsupport::AppFolder app;
        frmTerms* w = frmTerms::ref();
        w->cmdCreate->press();
        QVERIFY(frmVocab::isOpen());
        QVERIFY(frmVocab::openInstance()->isVisible());
        QPointer<frmTerms> gone = w;
        w->cmdExit->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmTerms::isOpen());
        QVERIFY(gone.isNull());
    }

    // The library does not open without its connection: nothing is left on screen
    // to act on a missing one.
    void missingDatabaseEndsTheProgram()
    {
        testsupport::AppFolder app(testsupport::AppFolder::Options{false, true, true});
        QPointer<frmTerms> w = frmTerms::ref();
        QVERIFY(!w);
        QVERIFY(!frmTerms::isOpen());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("Cannot open the database.  Aborting.")});
        QCOMPARE(testsupport::quitRequests(), 1);
        QVERIFY(!QFile::exists(app.file(QStringLiteral("QRT7B.rsd"))));
    }
};

QTEST_MAIN(TestTerms)
#include "test_terms.moc"
