// What the question window keeps from one question to the next: the Settings row's
// typeface, size and colour (read again only after the row may have changed), the
// read lock of the next question's reads, and the shaped glyphs of its fields. Each
// must leave the window showing what it showed when everything was read and laid
// out afresh.
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "question_window/frmmain.h"
#include "question_window/shapedtext.h"
#include "otherprogram.h"
#include "testsupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

using testsupport::scalar;

const QString kChapter = QStringLiteral("The Earth in Space");

QList<QTextEdit*> questionFields(frmMain* w)
{
    return {w->txtQuestion, w->txtA, w->txtB, w->txtC, w->txtD, w->txtNotes};
}

// A family other than the one the fields show, so that a change is visible.
QString otherFamily(const QString& shown)
{
    for (const QString& family : QFontDatabase::families())
        if (family != shown)
            return family;
    return QString();
}

// Writes one column of the Settings row through a handle of its own, as another
// program working on the same file would.
bool writeFromOutside(const QString& file, const QString& column, const QString& value)
{
    sqlite3* h = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &h) != SQLITE_OK) {
        sqlite3_close(h);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("UPDATE Settings1 SET \"%1\" = ?").arg(column).toUtf8();
    bool ok = sqlite3_prepare_v2(h, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK;
    const QByteArray v = value.toUtf8();
    ok = ok && sqlite3_bind_text(stmt, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(h);
    return ok;
}

} // namespace

class TestQwDisplayReuse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        toolkit::Seams::reset();
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // Every way the Settings row changes while questions are on show: the next
    // question is shown with the row as it is stored then.
    void aChangedSettingsRowIsShownOnTheNextQuestion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("family");   // "other": a family the fields do not show; "system"
        QTest::addColumn<QString>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("typeface from the font panel") << "panel face" << "other" << "11" << QColor(0, 0, 0);
        QTest::newRow("size and colour at Ok") << "panel ok" << "same" << "19" << QColor(10, 20, 30);
        QTest::newRow("colour from the swatch") << "swatch" << "same" << "11" << QColor(200, 0, 0);
        QTest::newRow("Defaults") << "defaults" << "system" << "0" << QColor(0, 0, 0);
        QTest::newRow("another connection of the program") << "connection" << "same" << "23" << QColor(0, 0, 0);
        QTest::newRow("another program on the file") << "outside" << "same" << "21" << QColor(0, 0, 0);
    }
    void aChangedSettingsRowIsShownOnTheNextQuestion()
    {
        QFETCH(QString, how);
        QFETCH(QString, family);
        QFETCH(QString, size);
        QFETCH(QColor, colour);

        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString start = QFontDatabase::families().value(0);
        QVERIFY(db::writeSettings(*conn, {{QStringLiteral("fontmain"), start},
                                          {QStringLiteral("fontbold"), QStringLiteral("11")},
                                          {QStringLiteral("backcolor"), QColor(0, 0, 0)}}));
        const QString other = otherFamily(start);
        QVERIFY(!other.isEmpty());
        toolkit::Seams::installedFonts = [&] { return QStringList{start, other}; };
        toolkit::Seams::pickColor = [&](const QColor&, const QString&) { return std::optional<QColor>(colour); };

        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        QVERIFY(w && w->rs && w->rs->rowCount() > 2);
        QCOMPARE(w->txtQuestion->font().family(), start);
        w->cmdNext->press();   // a question shown with the row unchanged since the last one
        QCOMPARE(w->txtQuestion->font().pointSize(), 11);

        if (how == QLatin1String("panel face")) {
            w->lblFont->onMouseDown(1, 1);
            w->cmb2->setCurrentIndex(1);
        } else if (how == QLatin1String("panel ok")) {
            w->lblFont->onMouseDown(1, 1);
            w->recTextColor->onMouseDown(1, 1);
            w->txtFontSize->setText(size);
            w->cmdOk->press();
        } else if (how == QLatin1String("swatch")) {
            w->recTextColor->onMouseDown(1, 1);
        } else if (how == QLatin1String("defaults")) {
            w->lblFont->onMouseDown(1, 1);
            w->cmdDefaults->press();
        } else if (how == QLatin1String("connection")) {
            QVERIFY(db::writeSettings(*conn, {{QStringLiteral("fontbold"), size}}));
        } else if (how == QLatin1String("outside")) {
            QVERIFY(writeFromOutside(app.file(db::Connection::kFileName), QStringLiteral("fontbold"), size));
        }
        const QString shownFamily = family == QLatin1String("other") ? other
            : family == QLatin1String("system") ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                                : start;
        const int pointSize = size == QLatin1String("0") ? QApplication::font().pointSize() : size.toInt();

        // Put back what the panel applied at once, so that only the next display can
        // bring the stored look to the fields.
        for (QTextEdit* f : questionFields(w)) {
            QFont font = f->font();
            font.setFamily(start);
            font.setPointSize(11);
            f->setFont(font);
            QPalette palette = f->palette();
            palette.setColor(QPalette::Text, QColor(1, 2, 3));
            f->setPalette(palette);
        }

        const QString before = w->txtSet->text();
        w->cmdNext->press();
        QVERIFY(w->txtSet->text() != before);
        QCOMPARE(w->txtFont->text(), family == QLatin1String("system") ? QStringLiteral("System") : shownFamily);
        QCOMPARE(w->txtFontSize->text(), size);
        QCOMPARE(w->recTextColor->fillColor(), colour);
        for (QTextEdit* f : questionFields(w)) {
            QCOMPARE(f->font().family(), shownFamily);
            QCOMPARE(f->font().pointSize(), pointSize);
            QCOMPARE(f->palette().color(QPalette::Text), colour);
        }
        // The row the window keeps is the stored one as well.
        QCOMPARE(w->rs2->field(QStringLiteral("fontbold")), size);
    }

    // A display whose read of the Settings row the file refuses keeps the typeface,
    // size and colour the fields show (said where a change could not be read), and
    // "Type", Ok once the file is free stores them, never the blanks of a row not
    // read.
    void aRefusedSettingsReadKeepsTheLook_data()
    {
        QTest::addColumn<bool>("changedHere");   // this program changed the row just before
        QTest::newRow("another program holds the file") << false;
        QTest::newRow("the row refused after a change of this program's") << true;
    }
    void aRefusedSettingsReadKeepsTheLook()
    {
        QFETCH(bool, changedHere);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString face = otherFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        QVERIFY(!face.isEmpty());
        const QColor colour(32, 64, 96);
        QVERIFY(db::writeSettings(*conn, {{QStringLiteral("fontmain"), face},
                                          {QStringLiteral("fontbold"), QStringLiteral("17")},
                                          {QStringLiteral("backcolor"), colour}}));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        QVERIFY(w && w->QRT7B && w->rs && w->rs->rowCount() > 1);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        auto verifyLook = [&] {
            for (QTextEdit* f : questionFields(w)) {
                QCOMPARE(f->font().family(), face);
                QCOMPARE(f->font().pointSize(), 17);
                QCOMPARE(f->palette().color(QPalette::Text), colour);
            }
        };
        verifyLook();
        if (QTest::currentTestFailed())
            return;
        toolkit::MessageLog::clear();

        std::unique_ptr<testsupport::OtherProgram> other;
        std::unique_ptr<testsupport::FileTaker> taker;
        if (changedHere) {
            // The printer size, changed through another connection of the program:
            // the row has to be read again, and the file is taken as it is.
            QVERIFY(db::writeSettings(*conn, {{QStringLiteral("fontItal"), QStringLiteral("12")}}));
            taker = std::make_unique<testsupport::FileTaker>(app, w->QRT7B, QStringLiteral("from Settings1"), true);
        } else {
            other = std::make_unique<testsupport::OtherProgram>(app.file(db::Connection::kFileName));
            QVERIFY(other->take());
        }
        testsupport::clickWhereItStands(w, w->cmdFirst);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        verifyLook();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w->txtFont->text(), face);
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("17"));
        QCOMPARE(w->recTextColor->fillColor(), colour);
        const QStringList shown = toolkit::MessageLog::shown();
        if (changedHere) {
            QVERIFY(taker->took());
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(QStringLiteral("The typeface and text colour could not be read: ")),
                     qPrintable(shown.first()));
        } else {
            // Nothing changed on screen, so nothing to say.
            QCOMPARE(shown, QStringList());
            other->letGo();
        }

        // The file free: "Type", Ok stores what the panel shows.
        testsupport::clickWhereItStands(w, w->lblFont);
        QVERIFY(w->canFont->isVisible());
        testsupport::clickWhereItStands(w, w->cmdOk);
        QVERIFY(!w->canFont->isVisible());
        QCOMPARE(scalar(*conn, QStringLiteral("select fontmain from Settings1")), face);
        QCOMPARE(scalar(*conn, QStringLiteral("select fontbold from Settings1")), QStringLiteral("17"));
        QCOMPARE(QColor(scalar(*conn, QStringLiteral("select backcolor from Settings1"))), colour);
        verifyLook();
        QCOMPARE(toolkit::MessageLog::shown().size(), shown.size());
    }

    // The next question shows the stored row, not what was typed into the panel's
    // fields without Ok, nor a change that was rolled back.
    void theNextQuestionShowsOnlyWhatIsStored()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(db::writeSettings(*conn, {{QStringLiteral("fontbold"), QStringLiteral("13")}}));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        QVERIFY(w && w->QRT7B);
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("13"));

        // Typed, never stored.
        w->txtFontSize->setText(QStringLiteral("40"));
        w->txtFont->setText(QStringLiteral("Nothing Sans"));
        w->cmdNext->press();
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("13"));
        QVERIFY(w->txtFont->text() != QLatin1String("Nothing Sans"));
        QCOMPARE(w->txtA->font().pointSize(), 13);

        // Shown while a change was open, then rolled back: the next question goes back
        // to the stored size.
        QVERIFY(w->QRT7B->begin());
        QVERIFY(db::updateSettingsRow(*w->QRT7B, {{QStringLiteral("fontbold"), QStringLiteral("31")}}));
        w->UpdateDisplay();
        QCOMPARE(w->txtA->font().pointSize(), 31);
        QVERIFY(w->QRT7B->rollback());
        w->cmdNext->press();
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("13"));
        QCOMPARE(w->txtA->font().pointSize(), 13);
    }

    // The reads of the next question share one read lock, which is let go before Next
    // returns: the table of contents' connection can write at once.
    void nextLeavesNoTransactionOpen()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        QVERIFY(w && w->QRT7B);
        const QString question = w->txtQuestion->toPlainText();
        w->cmdNext->press();
        QVERIFY(!w->QRT7B->inTransaction());
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        QVERIFY(w->txtQuestion->toPlainText() != question);
        QCOMPARE(w->txtQuestion->toPlainText(), w->rs->field(QStringLiteral("Question")));
        QCOMPARE(w->txtKey->text(), w->wq->field(QStringLiteral("ID")));

        auto other = testsupport::openDatabase(app);
        QVERIFY(other->exec(QStringLiteral("UPDATE Mark SET XX = 'X' WHERE ID = '1'")));

        // Inside a transaction of its own the caller's transaction stays the caller's.
        QVERIFY(w->QRT7B->begin());
        w->cmdNext->press();
        QVERIFY(w->QRT7B->inTransaction());
        QVERIFY(w->QRT7B->commit());
        QVERIFY(!w->QRT7B->inTransaction());
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
    }

    // The notes are laid out for nobody while their panel is closed; opened, they show
    // the question's memo laid out at the field's width, as a field laid out all along.
    void theNotesOpenedShowTheirQuestionLaidOut()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        QVERIFY(w && w->rs);
        QVERIFY(w->grpNotes->isHidden());
        QString memo;
        for (int i = 0; i < 40 && memo.size() < 40 && w->txtSet->text().toInt() < w->rs->rowCount(); ++i) {
            w->cmdNext->press();
            memo = w->rs->field(QStringLiteral("Memo"));
        }
        QVERIFY2(memo.size() >= 40, "no question with a memo of a few lines");
        QCOMPARE(w->txtNotes->text(), memo);

        const auto laidOutAtItsWidth = [](QTextEdit* field) {
            // The same text, font and margins laid out afresh at the field's width.
            std::unique_ptr<QTextDocument> fresh(field->document()->clone());
            fresh->setDefaultFont(field->document()->defaultFont());
            fresh->setDefaultTextOption(field->document()->defaultTextOption());
            fresh->setDocumentMargin(field->document()->documentMargin());
            fresh->setTextWidth(field->viewport()->width());
            return fresh->size();
        };
        for (int round = 0; round < 2; ++round) {
            w->cmdNotes->press();
            QVERIFY(!w->grpNotes->isHidden());
            QCoreApplication::sendPostedEvents();
            const QSizeF shown = w->txtNotes->document()->size();
            QVERIFY(shown.height() > 2 * QFontMetrics(w->txtNotes->font()).height());
            QCOMPARE(shown, laidOutAtItsWidth(w->txtNotes));
            QTextCursor end(w->txtNotes->document());
            end.movePosition(QTextCursor::End);
            QVERIFY(w->txtNotes->cursorRect(end).top() > w->txtNotes->cursorRect(QTextCursor(w->txtNotes->document())).top());
            // Closed again, another question shown, and opened: its memo this time.
            w->cmdNotes->press();
            QVERIFY(w->grpNotes->isHidden());
            w->cmdPrevious->press();
            QCOMPARE(w->txtNotes->text(), w->rs->field(QStringLiteral("Memo")));
        }
    }

    // A field that keeps its glyphs lays out as a field that does not, after a new
    // text and after a new font.
    void keptGlyphsLayOutAsFreshOnes()
    {
        const QString text = QStringLiteral("Which planet has the longest day of all the planets in the solar "
                                            "system, measured against its own year?\nSecond paragraph.");
        QTextEdit kept;
        QTextEdit fresh;
        keepShapedText(&kept);
        for (QTextEdit* f : {&kept, &fresh}) {
            f->resize(300, 200);
            f->setLineWrapMode(QTextEdit::WidgetWidth);
            f->setPlainText(QStringLiteral("short"));
        }
        const auto same = [&] {
            QCOMPARE(kept.document()->size(), fresh.document()->size());
            QCOMPARE(kept.cursorRect(), fresh.cursorRect());
            QTextCursor endKept(kept.document());
            endKept.movePosition(QTextCursor::End);
            QTextCursor endFresh(fresh.document());
            endFresh.movePosition(QTextCursor::End);
            QCOMPARE(kept.cursorRect(endKept), fresh.cursorRect(endFresh));
        };
        for (QTextEdit* f : {&kept, &fresh})
            f->setPlainText(text);
        same();
        if (QTest::currentTestFailed())
            return;
        for (QTextEdit* f : {&kept, &fresh}) {
            QFont font = f->font();
            font.setPointSize(font.pointSize() + 9);
            f->setFont(font);
        }
        same();
        if (QTest::currentTestFailed())
            return;
        for (QTextEdit* f : {&kept, &fresh})
            f->setPlainText(text + text);
        same();
    }
};

QTEST_MAIN(TestQwDisplayReuse)
#include "test_qw_display_reuse.moc"
