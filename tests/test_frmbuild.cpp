// The printing centre's window: its controls at their design places, its opening
// (title from the question window's key, settings from the Settings row), the test
// variants enabling "Build Test ", the title choices, the colour swatches and their
// picker, the typeface pop-up, "Change", "Defaults" and "Exit".
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "printsupport.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// Maps the control's top-left corner into the coordinates of the window's content widget and keeps
// the control's own size. Positions nested inside group boxes therefore come out in the same frame
// as the design table, whatever the menu bar or window frame add. mapTo needs the content widget
// to be an ancestor of the control.
QRect designRect(frmBuild* w, QWidget* control)
{
    return QRect(control->mapTo(w->content(), QPoint(0, 0)), control->size());
}

// Opens a connection of its own on each call, so it reads what the window has committed to
// Settings1, not what the window's recordset holds. The column name goes into the text through
// arg() because SQL cannot bind a column name as a parameter.
QString setting(const testsupport::AppFolder& app, const QString& column)
{
    auto conn = testsupport::openDatabase(app);
    return testsupport::scalar(*conn, QStringLiteral("select %1 from Settings1").arg(column));
}

// Opens the question window on the key, either a chapter or "All", and then returns whatever
// frmBuild::ref() gives. The callers use the result straight away, so they depend on the window
// being there once the question window is open.
frmBuild* openCentreOn(const QString& key)
{
    testsupport::openQuestionWindowOn(key);
    return frmBuild::ref();
}

// Records what the colour picker was asked and answers it.
struct Picker {
    // The start colour of each request, in order; colourSwatches expects exactly one black entry.
    QList<QColor> initial;
    // The prompt of each request; its size counts how many times a click or key opened the picker.
    QStringList prompts;
    // Returned from every request. Left empty it stands for a cancelled picker, which is how the
    // "cancelled" rows leave the swatch and the stored colour as they were.
    std::optional<QColor> answer;
    Picker()
    {
        toolkit::Seams::pickColor = [this](const QColor& start, const QString& prompt) {
            initial << start;
            prompts << prompt;
            return answer;
        };
    }
    ~Picker() { toolkit::Seams::reset(); }
};

} // namespace

// Mostly gives each test function its own application folder and printing centre. The exception is
// the design-place table, whose rows reuse one window so that it is opened only once.
class TestFrmBuild : public QObject {
    Q_OBJECT
    // The rows of a table that only looks at the window share one window, opened at
    // the first row on an application folder of its own and closed once another test
    // function begins or the case ends.
    testsupport::RowsFolder shared;
    // A QPointer, so it becomes null if the shared window is deleted; the next design row then
    // opens a fresh one.
    QPointer<frmBuild> sharedWindow;

    // Only the design-place rows keep their window past cleanup(); every other function closes all
    // windows after each row.
    bool sharesWindow() const
    {
        return QLatin1String(QTest::currentTestFunction()) == QLatin1String("controlsStandAtTheirDesignPlaces");
    }
    // Gives back the shared folder and forgets the window, so the next design row starts from a
    // new folder and a new window.
    void releaseShared()
    {
        shared.release();
        sharedWindow.clear();
    }

private slots:
    void initTestCase() { testsupport::init(); }
    // A stale shared folder left by the design table is released before any other test begins. The
    // fixed two-name font list makes the typeface pop-up the same on every machine.
    // opensWithItsDesignAndTheStoredSettings expects 3 entries with "Change Font" first, and
    // storesTypefaceAndSizes expects index 2 to store "Beta".
    void init()
    {
        if (shared.stale())
            releaseShared();
        toolkit::Seams::installedFonts = [] { return QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}; };
    }
    // The shared window has to survive from one design row to the next, so it is left open here
    // and closed only by releaseShared().
    void cleanup()
    {
        if (!sharesWindow())
            testsupport::closeAllWindows();
    }
    // Closes the shared window and folder after the last row, because no later init() will find
    // them stale.
    void cleanupTestCase() { releaseShared(); }

    // One row per control: its object name, its caption, its rectangle in content coordinates and
    // whether it is meant to be shown.
    void controlsStandAtTheirDesignPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("visible");
        // The row's name doubles as the object name looked up in the window; visible defaults to
        // true, so only the hidden controls pass false.
        auto row = [](const char* name, const char* caption, int l, int t, int w, int h, bool visible = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << QRect(l, t, w, h)
                                << visible;
        };
        row("GroupBox1", "Choose Options To Print", 32, 25, 298, 354);
        row("optNoAnswers", "Print Test Without Answers", 47, 57, 216, 24);
        row("optAnswers", "Print Test With Answers", 47, 92, 230, 24);
        row("optNotes", "Print Test With Notes But No Answers", 47, 128, 260, 24);
        row("optNotesAnswers", "Print Test With Notes And Answers", 47, 164, 249, 24);
        row("cmdBuild", "Build Test ", 111, 200, 127, 21);
        row("Line1", "", 45, 234, 262, 1);
        row("cmdAnswers", "Print Answers", 95, 253, 165, 20);
        row("cmdAnswerSheet", "Print Answer Sheets", 95, 294, 165, 20);
        row("cmdCorrection", "Print Answer Sheet Correction Key", 60, 339, 236, 20);
        row("cmdPrintPictures", "Print Questions With Images", 47, 392, 261, 20);
        row("GroupBox5", "Titles And Typefaces", 345, 25, 496, 387);
        row("GroupBox2", "Test Title", 406, 57, 374, 129);
        row("optDefaultTitle", "Use Default Title", 417, 84, 144, 25);
        row("optCustomTitle", "Custom Title", 624, 87, 141, 18);
        row("StaticText1", "Test Title", 515, 121, 157, 16);
        row("txtTestTitle", "", 417, 149, 348, 20);
        row("StaticText6", "Title Color", 438, 191, 123, 24);
        row("StaticText7", "Text  Color", 614, 191, 123, 24);
        row("recTitleColor", "", 469, 222, 61, 51);
        row("recTextColor", "", 645, 222, 61, 51);
        row("StaticText2", "Typeface", 370, 290, 210, 24);
        row("StaticText3", "Printer Font", 596, 290, 106, 19);
        row("StaticText8", "Screen Font Size", 708, 290, 106, 19);
        row("txtFont", "", 370, 315, 220, 21);
        row("txtPrintFont", "", 624, 315, 51, 22);
        row("txtFontSize", "", 736, 315, 51, 22);
        row("popFont", "", 368, 348, 222, 40);
        row("cmdChange", "Change", 681, 349, 66, 20);
        row("cmdRestore", "Defaults", 438, 381, 77, 20);
        row("GroupBox3", "Terminology Section", 860, 25, 372, 226);
        row("cmCustomTest", "Print Your Custom Test", 888, 55, 196, 20);
        row("cmdCustomJeopardy", "Print Your Custom Jeopardy Test", 888, 89, 236, 20);
        row("cmdGlossary", "Print Terminology Glossary", 888, 127, 229, 20);
        row("chkNumbered", "Number?", 1129, 131, 78, 19);
        row("cmdTermTest", "Random Terminology Test", 888, 164, 196, 20);
        row("txtRanTest", "", 1092, 164, 38, 19);
        row("StaticText4", "# Questions", 1142, 164, 81, 20);
        row("cmdRanJep", "Random Jeopardy Test", 888, 200, 190, 20);
        row("txtJep", "", 1092, 199, 38, 20);
        row("StaticText5", "# Questions", 1142, 199, 81, 20);
        row("GroupBox4", "Flashcards", 870, 273, 317, 139);
        row("cmdFlash1", "Print Side 1 Of Flashcards", 912, 305, 233, 20);
        row("cmdFlash2", "Print Side 2 Of Flashcards", 912, 343, 230, 20);
        row("cmdRead", "Help", 1123, 381, 49, 20);
        row("cmdExit", "Exit", 1184, 435, 63, 21);
        // The controls from here on are kept but hidden; their rectangles are still checked.
        row("txtN", "txtN", 86, 439, 110, 20, false);
        row("txtP", "txtP", 220, 435, 97, 21, false);
        row("txtTerms", "txtTerms", 461, 427, 172, 22, false);
        row("txtDef", "txtDef", 879, 420, 161, 29, false);
        row("txtCount", "txtCount", 329, 435, 115, 24, false);
        row("cmdTitleColor", "Title Color", 654, 420, 99, 21, false);
        row("cmdTextColor", "Text Color", 759, 436, 99, 20, false);
    }
    void controlsStandAtTheirDesignPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, rect);
        QFETCH(bool, visible);
        // Only the first row, or a row after the shared window was deleted, opens the window.
        // Every other row reuses it.
        if (!sharedWindow) {
            releaseShared();
            shared.get();
            sharedWindow = openCentreOn(QStringLiteral("Minerals"));
        }
        frmBuild* w = sharedWindow;
        QVERIFY(w);
        // Looks the control up by object name below the content widget; a renamed or misplaced
        // control fails here instead of at the rectangle check.
        QWidget* control = w->content()->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(designRect(w, control), rect);
        // isVisibleTo(w) is used instead of isVisible() because the shared window is never shown,
        // so every control would otherwise count as hidden.
        QCOMPARE(control->isVisibleTo(w), visible);
        // The caption is read according to the widget type. Line edits are compared too, except
        // the title and the three typeface fields, whose text comes from the question window's key
        // and from Settings1 instead of from the design.
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(b->text(), caption);
        else if (auto* g = qobject_cast<QGroupBox*>(control))
            QCOMPARE(g->title(), caption);
        else if (auto* l = qobject_cast<QLabel*>(control))
            QCOMPARE(l->text(), caption);
        else if (auto* f = qobject_cast<QLineEdit*>(control); f && name != QLatin1String("txtTestTitle")
                 && name != QLatin1String("txtFont") && name != QLatin1String("txtPrintFont")
                 && name != QLatin1String("txtFontSize"))
            QCOMPARE(f->text(), caption);
    }

    void opensWithItsDesignAndTheStoredSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("whole bank") << QStringLiteral("All") << QStringLiteral("All Chapters");
        QTest::newRow("a chapter") << QStringLiteral("Minerals") << QStringLiteral("Minerals");
    }
    // Each row gets a fresh folder. The settings are written, and the connection closed at the end
    // of the inner block, before the window opens and reads them.
    void opensWithItsDesignAndTheStoredSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        testsupport::AppFolder app;
        {
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set fontmain = 'Beta', fontbold = '13', fontItal = "
                                              "'11', fontColor = '#112233', backcolor = '#445566'")));
        }
        frmBuild* w = openCentreOn(key);
        QCOMPARE(w->windowTitle(), QStringLiteral("Marrowdene Printing Center"));
        QCOMPARE(w->content()->size(), QSize(1280, 479));
        // The title comes from the key: "All" becomes "All Chapters", while a chapter key stays as
        // it is.
        QCOMPARE(w->txtTestTitle->text(), title);
        QCOMPARE(w->txtFont->text(), QStringLiteral("Beta"));
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("13"));
        QCOMPARE(w->txtPrintFont->text(), QStringLiteral("11"));
        // fontColor fills the title swatch and backcolor fills the text swatch; colourSwatches
        // relies on the same pairing when it checks what was stored.
        QCOMPARE(w->recTitleColor->fillColor(), QColor(0x11, 0x22, 0x33));
        QCOMPARE(w->recTextColor->fillColor(), QColor(0x44, 0x55, 0x66));
        QVERIFY(w->optDefaultTitle->isChecked());
        // Build stays disabled while no test variant is chosen, and the next loop checks that none
        // is.
        QVERIFY(!w->cmdBuild->isEnabled());
        for (auto* opt : {w->optNoAnswers, w->optAnswers, w->optNotes, w->optNotesAnswers})
            QVERIFY(!opt->isChecked());
        QCOMPARE(w->popFont->count(), 3);
        QCOMPARE(w->popFont->itemText(0), QStringLiteral("Change Font"));
        QCOMPARE(w->popFont->currentIndex(), 0);
        // The window keeps the Settings row in rs after opening, with the values written above.
        QVERIFY(w->rs && w->rs->field(QStringLiteral("fontmain")) == QLatin1String("Beta"));
    }

    // For each of the four variants the window is closed with Exit and a new one fetched, so every
    // variant is tried alone on a window that has no earlier choice.
    void eachVariantEnablesBuildUntilTheWindowCloses()
    {
        testsupport::AppFolder app;
        frmBuild* w = openCentreOn(QStringLiteral("Minerals"));
        for (const char* name : {"optNoAnswers", "optAnswers", "optNotes", "optNotesAnswers"}) {
            // Each new window starts with no variant and Build disabled.
            frmBuild::ref()->cmdExit->press();
            // Runs the pending deferred deletions, so the exited window is really destroyed before
            // ref() is asked for the next one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w = frmBuild::ref();
            QVERIFY(!w->cmdBuild->isEnabled());
            for (auto* opt : {w->optNoAnswers, w->optAnswers, w->optNotes, w->optNotesAnswers})
                QVERIFY(!opt->isChecked());
            w->findChild<toolkit::RadioButton*>(QLatin1String(name))->click();
            QVERIFY(w->cmdBuild->isEnabled());
        }
        // Another choice replaces the first; Build stays enabled.
        w->optAnswers->click();
        w->optNotes->click();
        QVERIFY(!w->optAnswers->isChecked());
        QVERIFY(w->cmdBuild->isEnabled());
    }

    void titleChoices()
    {
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        // Moves the question window to its next question. The default title then follows that
        // question's chapter, even though the window was opened on "All".
        main->cmdNext->press();
        frmBuild* w = frmBuild::ref();
        w->showWindow();
        QCOMPARE(w->txtTestTitle->text(), QStringLiteral("All Chapters"));
        w->optCustomTitle->click();
        // Choosing a custom title empties the field and puts the cursor in it; the focus is
        // checked three ways to cover whichever of them the platform reports.
        QCOMPARE(w->txtTestTitle->text(), QString());
        QVERIFY(w->txtTestTitle->hasFocus() || QApplication::focusWidget() == w->txtTestTitle
                || w->focusWidget() == w->txtTestTitle);
        w->optDefaultTitle->click();
        // The chapter of the question shown, not "All Chapters".
        QCOMPARE(w->txtTestTitle->text(), main->txtChapter->text());
        QVERIFY(!main->txtChapter->text().isEmpty());
    }

    // A click on a title choice that is already chosen: "Use Default Title" brings
    // the default title back after a custom one was typed, also when it was never
    // left; "Custom Title" keeps what was typed since it was chosen, with the cursor
    // in the title, so typing goes on where it stopped.
    void clickingTheChosenTitleChoiceAgain_data()
    {
        QTest::addColumn<QStringList>("clicks"); // option buttons clicked in turn, each after typing "Typed"
        QTest::addColumn<QString>("title");      // what the title ends as: "default", "" or the typed text
        QTest::newRow("default, never left") << QStringList{"optDefaultTitle"} << "default";
        QTest::newRow("custom, then default") << QStringList{"optCustomTitle", "optDefaultTitle"} << "default";
        QTest::newRow("custom, then default twice") << QStringList{"optCustomTitle", "optDefaultTitle", "optDefaultTitle"} << "default";
        QTest::newRow("custom once") << QStringList{"optCustomTitle"} << "";
        QTest::newRow("custom twice") << QStringList{"optCustomTitle", "optCustomTitle"} << "Typed";
        QTest::newRow("custom three times") << QStringList{"optCustomTitle", "optCustomTitle", "optCustomTitle"} << "Typed";
        QTest::newRow("default, then custom twice") << QStringList{"optDefaultTitle", "optCustomTitle", "optCustomTitle"} << "Typed";
    }
    void clickingTheChosenTitleChoiceAgain()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, title);
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        main->cmdNext->press();
        frmBuild* w = frmBuild::ref();
        w->showWindow();
        // Waits until the window is exposed, because the mouse clicks and the focus checks below
        // need a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const QString& name : clicks) {
            auto* option = w->findChild<toolkit::RadioButton*>(name);
            // Typed over whatever the title holds, before the click.
            QTest::mouseClick(w->txtTestTitle, Qt::LeftButton);
            w->txtTestTitle->selectAll();
            QTest::keyClicks(w->txtTestTitle, QStringLiteral("Typed"));
            QCOMPARE(w->txtTestTitle->text(), QStringLiteral("Typed"));
            // Clicks at the left of the option and halfway down, where the round indicator sits,
            // rather than at the middle of the caption.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            QVERIFY(option->isChecked());
        }
        QVERIFY(!main->txtChapter->text().isEmpty());
        // Default rows end with the chapter of the question shown, whatever was typed before the
        // last click. Focus is not checked for them.
        if (title == QLatin1String("default")) {
            QCOMPARE(w->txtTestTitle->text(), main->txtChapter->text());
            return;
        }
        // "custom twice" as an example: the first click on Custom clears the typed "Typed", giving
        // "". The text is typed again, and the second click on the already chosen Custom keeps it,
        // so the title ends as "Typed".
        QCOMPARE(w->txtTestTitle->text(), title);
        // The cursor stays in the title: what the student types next goes on from it.
        QCOMPARE(QApplication::focusWidget(), w->txtTestTitle);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Quiz"));
        QCOMPARE(w->txtTestTitle->text(), title + QStringLiteral(" Quiz"));
    }

    // The backdrop picture, made at the window's size (1280 x 479), covers the whole
    // window to its right-hand edge: drawn where it is said to be, in its proportions.
    void backdropCoversTheWholeWindow()
    {
        testsupport::AppFolder app;
        frmBuild* w = openCentreOn(QStringLiteral("Minerals"));
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const toolkit::Picture picture = w->backdrop();
        QVERIFY(picture && !picture->isNull());
        toolkit::Canvas* canvas = w->contentCanvas();
        // The picture has the same size as the content canvas, so it fits without scaling.
        QCOMPARE(picture->size(), canvas->size());
        // The content area spans the window below its menu bar.
        QCOMPARE(canvas->width(), w->width());
        // The canvas's bottom edge maps to the window's bottom edge, so the content reaches the
        // bottom of the window.
        QCOMPARE(canvas->mapTo(w, QPoint(0, canvas->height())).y(), w->height());
        // The drawn rectangle must contain the whole canvas, and it must start at the origin and
        // keep the picture's proportions to within 0.01.
        const QRect drawn = canvas->backdropRect();
        QVERIFY2(drawn.contains(canvas->rect()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
            .arg(drawn.width()).arg(drawn.height()).arg(drawn.x()).arg(drawn.y())));
        QCOMPARE(drawn.topLeft(), QPoint(0, 0));
        QVERIFY(qAbs(double(drawn.width()) / drawn.height() - double(picture->width()) / picture->height()) < 0.01);
        // What is on screen along the right-hand edge is the picture, not the plain background.
        const QImage shown = canvas->grab().toImage();
        // The reference is the picture scaled to the drawn rectangle. Screen pixels are read at
        // device-pixel positions, and up to 12 per channel is allowed for the smoothing.
        const QImage expected = picture->toImage().scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y : {5, canvas->height() / 2, canvas->height() - 5}) {
            // Samples 3 pixels in from the right edge, at the top, the middle and the bottom,
            // where a picture drawn too narrow would leave the plain background showing.
            const QPoint at(canvas->width() - 3, y);
            const QColor a = shown.pixelColor(at * shown.devicePixelRatio());
            const QColor b = expected.pixelColor(at);
            QVERIFY2(qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 && qAbs(a.blue() - b.blue()) <= 12,
                     qPrintable(QStringLiteral("at %1: %2 instead of %3").arg(y).arg(a.name(), b.name())));
        }
    }

    void colourSwatches_data()
    {
        QTest::addColumn<bool>("titleSwatch");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("title colour chosen") << true << true;
        QTest::newRow("title colour cancelled") << true << false;
        QTest::newRow("text colour chosen") << false << true;
        QTest::newRow("text colour cancelled") << false << false;
    }
    void colourSwatches()
    {
        QFETCH(bool, titleSwatch);
        QFETCH(bool, confirm);
        testsupport::AppFolder app;
        frmBuild* w = openCentreOn(QStringLiteral("Minerals"));
        // The Picker is installed after the window opens. Without an answer the picker counts as
        // cancelled.
        Picker picker;
        if (confirm)
            picker.answer = QColor(10, 200, 30);
        toolkit::ColorSwatch* swatch = titleSwatch ? w->recTitleColor : w->recTextColor;
        // The title swatch is stored in fontColor and the text swatch in backcolor.
        const QString column = titleSwatch ? QStringLiteral("fontColor") : QStringLiteral("backcolor");
        const QColor before = swatch->fillColor();
        const QString storedBefore = setting(app, column);
        w->rs.reset(); // a terminology print-out may have replaced rs: the write selects afresh
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(picker.prompts, QStringList{QStringLiteral("Choose a color")});
        QCOMPARE(picker.initial, QList<QColor>{QColor(0, 0, 0)}); // always on black
        if (confirm) {
            QCOMPARE(swatch->fillColor(), QColor(10, 200, 30));
            // The stored text is turned back into a colour with db::toColor, so only the colour
            // itself is compared, not how it is written.
            QCOMPARE(db::toColor(setting(app, column)), QColor(10, 200, 30));
        } else {
            QCOMPARE(swatch->fillColor(), before);
            // After a cancel the stored text is compared as it is, so nothing at all may have been
            // written.
            QCOMPARE(setting(app, column), storedBefore);
        }
    }

    // A key on the title swatch opens nothing, and neither do bare modifier keys on the text
    // swatch. Only an ordinary key such as A on the text swatch opens the picker, exactly once.
    void aKeyOpensOnlyTheTextColourPicker()
    {
        testsupport::AppFolder app;
        frmBuild* w = openCentreOn(QStringLiteral("Minerals"));
        Picker picker;
        QTest::keyClick(w->recTitleColor, Qt::Key_A);
        QCOMPARE(picker.prompts.size(), 0);
        // A modifier pressed by itself (Shift on the way to Shift+Tab) is no key.
        for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
            QTest::keyClick(w->recTextColor, modifier);
        QCOMPARE(picker.prompts.size(), 0);
        QTest::keyClick(w->recTextColor, Qt::Key_A);
        QCOMPARE(picker.prompts.size(), 1);
    }

    // Tab and Shift+Tab move the focus on, through the text colour swatch as past any
    // control, in both directions; the swatch shows while it holds the focus.
    void tabPassesTheTextColourSwatch()
    {
        testsupport::AppFolder app;
        // Opens the centre as a shown, active window, since real keyboard focus moves only in an
        // active window.
        frmBuild* w = testsupport::openPrintingCentreOn(QStringLiteral("Minerals"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        Picker picker;
        toolkit::ColorSwatch* swatch = w->recTextColor;
        // The swatch's unfocused look is captured before any focus change; the loop compares
        // against it on entry and on exit.
        const QImage unfocused = swatch->grab().toImage();

        // Forward from the control before the swatch, then backward from the one after.
        for (const bool backward : {false, true}) {
            w->txtFont->setFocus();
            QTRY_VERIFY(w->txtFont->hasFocus());
            const auto key = backward ? Qt::Key_Backtab : Qt::Key_Tab;
            const Qt::KeyboardModifiers modifiers = backward ? Qt::ShiftModifier : Qt::NoModifier;
            // Reach the swatch by Tab, then, backward, go one past it and turn round.
            int presses = 0;
            // Tabs forward from the typeface field until the swatch has the focus. The 60-press
            // limit stops the loop if the swatch is not in the tab chain at all, and the check
            // that follows then fails.
            while (QApplication::focusWidget() != swatch && presses++ < 60)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), swatch);
            QVERIFY2(swatch->grab().toImage() != unfocused, "the swatch shows no focus");
            // Backward pass: one Tab goes past the swatch and Shift+Tab comes back, so the swatch
            // is left backward from the control after it.
            if (backward) {
                QTest::keyClick(swatch, Qt::Key_Tab);
                QVERIFY(QApplication::focusWidget() != swatch);
                QTest::keyClick(QApplication::focusWidget(), key, modifiers);
                QCOMPARE(QApplication::focusWidget(), swatch);
            }
            // Tab or Shift+Tab must move the focus on without opening the picker, and the swatch
            // must look unfocused again afterwards.
            QTest::keyClick(swatch, key, modifiers);
            QVERIFY2(QApplication::focusWidget() != swatch, "the focus stays on the swatch");
            QCOMPARE(picker.prompts.size(), 0);
            QCOMPARE(swatch->grab().toImage(), unfocused);
        }
        // Any other key still opens the picker.
        swatch->setFocus();
        // Space is an ordinary key, so it opens the picker; this shows that the Tab handling did
        // not silence the swatch.
        QTest::keyClick(swatch, Qt::Key_Space);
        QCOMPARE(picker.prompts.size(), 1);
    }

    // The typed fields are stored as text, unchecked: "abc" and "7x" go in as they are. Choosing a
    // typeface stores it with the screen size but writes "10" to fontItal, not the typed printer
    // size. Defaults stores System, 0 and 10.
    void storesTypefaceAndSizes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fontmain");
        QTest::addColumn<QString>("fontbold");
        QTest::addColumn<QString>("fontItal");
        QTest::newRow("Change stores all three") << "change" << "Gamma" << "abc" << "7x";
        QTest::newRow("a typeface chosen stores it with the screen size") << "pop" << "Beta" << "abc" << "10";
        QTest::newRow("Defaults") << "defaults" << "System" << "0" << "10";
    }
    void storesTypefaceAndSizes()
    {
        QFETCH(QString, action);
        QFETCH(QString, fontmain);
        QFETCH(QString, fontbold);
        QFETCH(QString, fontItal);
        testsupport::AppFolder app;
        frmBuild* w = openCentreOn(QStringLiteral("Minerals"));
        const QColor title = w->recTitleColor->fillColor();
        const QString storedTitleColour = setting(app, QStringLiteral("fontColor"));
        w->txtTestTitle->setText(QStringLiteral("My Title"));
        w->txtFont->setText(QStringLiteral("Gamma"));
        w->txtFontSize->setText(QStringLiteral("abc"));
        w->txtPrintFont->setText(QStringLiteral("7x"));
        // The store has to select the Settings row afresh, because the cached recordset is gone.
        w->rs.reset();
        if (action == QLatin1String("change"))
            w->cmdChange->press();
        else if (action == QLatin1String("pop"))
            w->popFont->setCurrentIndex(2);
        else
            w->cmdRestore->press();
        QCOMPARE(setting(app, QStringLiteral("fontmain")), fontmain);
        QCOMPARE(setting(app, QStringLiteral("fontbold")), fontbold);
        QCOMPARE(setting(app, QStringLiteral("fontItal")), fontItal);
        // The typeface field shows what was stored, for example "Beta" after the pop-up even
        // though "Gamma" was typed.
        QCOMPARE(w->txtFont->text(), fontmain);
        if (action == QLatin1String("defaults")) {
            QCOMPARE(w->txtFontSize->text(), QStringLiteral("0"));
            QCOMPARE(w->txtPrintFont->text(), QStringLiteral("10"));
        }
        // Colours and title are not touched.
        QCOMPARE(w->recTitleColor->fillColor(), title);
        QCOMPARE(setting(app, QStringLiteral("fontColor")), storedTitleColour);
        QCOMPARE(w->txtTestTitle->text(), QStringLiteral("My Title"));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // Exit passes on what Change stored, not what was typed afterwards: the question window gets
    // "Stored Face", and its question text takes point size 17 from the screen-size field.
    void exitBringsTheStoredFontsToTheQuestionWindow()
    {
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        frmBuild* w = frmBuild::ref();
        w->txtFont->setText(QStringLiteral("Stored Face"));
        w->txtFontSize->setText(QStringLiteral("17"));
        w->cmdChange->press();
        w->txtFont->setText(QStringLiteral("Typed Face")); // typed, not stored
        w->cmdExit->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBuild::isOpen());
        QVERIFY(frmMain::isOpen());
        QCOMPARE(main->txtFont->text(), QStringLiteral("Stored Face"));
        QCOMPARE(main->txtQuestion->font().pointSize(), 17);
        QVERIFY(main->isVisible());
    }

    // Closing by the window's close box passes nothing on: the question window's typeface field
    // keeps its text even though Change stored a new face.
    void closeBoxLeavesTheQuestionWindowAlone()
    {
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        frmBuild* w = frmBuild::ref();
        w->txtFont->setText(QStringLiteral("Typed Face"));
        w->cmdChange->press();
        const QString before = main->txtFont->text();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBuild::isOpen());
        QCOMPARE(main->txtFont->text(), before);
    }
};

QTEST_MAIN(TestFrmBuild)
#include "test_frmbuild.moc"
