// The About window and the web window. The web window runs over a stand-in view
// that raises the three events of a load the way the real view does, so nothing
// here needs a network: a load is asked for (cancel query), starts (document
// begin) and completes (document complete), each step under the test's control.
#include "app/about.h"
#include "app/browser.h"
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {
// A web view that raises the load events on the test's cue. When `immediate` is set, load() runs
// the cancel query and the document start at once; otherwise the address waits in `waiting` until
// runWaiting(). complete() ends a load.
class StandInView : public toolkit::WebView {
public:
    using toolkit::WebView::WebView;

    // Every address load() was called with, in order, including the ones held back.
    QStringList loads;       // every address the window asked to load
    bool immediate = true;   // raise the cancel query inside load(), or later
    QStringList waiting;     // loads whose events are still to come
    // The address the view reports, set only by complete().
    QString shown;

    void load(const QString& address) override
    {
        loads << address;
        if (immediate)
            navigate(address);
        else
            waiting << address;
    }
    QString address() const override { return shown; }

    // The view is about to load an address (asked for, or a link inside the page):
    // the cancel query, and the document's start unless the answer stopped it.
    bool navigate(const QString& address)
    {
        // A true answer to the cancel query stops the load before the document starts.
        if (raiseCancelLoad(address))
            return false;
        raiseDocumentBegin(address);
        return true;
    }
    void complete(const QString& address)
    {
        shown = address;
        raiseDocumentComplete(address);
    }
    // Lets the loads held back go on, as the real view does after the handler.
    void runWaiting()
    {
        // The list is emptied before the loop, so a load that the handlers start while it runs
        // lands in a fresh list and waits for the next call.
        const QStringList pending = std::exchange(waiting, {});
        for (const QString& a : pending)
            navigate(a);
    }
};

StandInView* view()
{
    // Relies on openBrowser having installed the factory that makes each view a StandInView;
    // nullptr while no web window is open.
    return frmBrowser::isOpen() ? static_cast<StandInView*>(frmBrowser::openInstance()->br1) : nullptr;
}

void click(QWidget* w)
{
    // Presses and releases at (5, 5), just inside the widget's top-left corner.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

const QString site = makerSite();
} // namespace

class TestAboutBrowser : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<testsupport::AppFolder> app;

    frmBrowser* openBrowser(bool immediate = true)
    {
        toolkit::WebView::setFactory([immediate](QWidget* parent, const QString& name) {
            auto* v = new StandInView(parent, name);
            v->immediate = immediate;
            return v;
        });
        return frmBrowser::ref();
    }

    void type(frmBrowser* b, const QString& text)
    {
        // Loads through the Go button; Return in the field loads nothing.
        b->txtWeb->setText(text);
        b->cmdGo->click();
    }

    // A load the window asked for runs to its end.
    void finish(const QString& address) { view()->complete(address); }

private slots:
    void initTestCase()
    {
        testsupport::init();
        app = std::make_unique<testsupport::AppFolder>();
    }
    void cleanupTestCase()
    {
        toolkit::WebView::setFactory({});
        app.reset();
    }
    void cleanup()
    {
        // Each test starts with no windows open and an empty message log, which several tests
        // compare.
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
    }

    // ---- About ----

    void aboutOpensOnceAndInFront()
    {
        frmAbout::ref()->showWindow();
        frmAbout* first = frmAbout::openInstance();
        QVERIFY(first && first->isVisible());
        frmAbout::ref()->showWindow();
        QCOMPARE(frmAbout::openInstance(), first);
        int abouts = 0;
        // Counts the open About windows, to prove the second ref() made no new one.
        for (toolkit::Window* w : toolkit::Window::liveWindows())
            abouts += qobject_cast<frmAbout*>(w) != nullptr;
        QCOMPARE(abouts, 1);

        QCOMPARE(first->windowTitle(), QStringLiteral("About Halvoran Lernwise Version 1.0 - Apple Version"));
        QCOMPARE(first->content()->size(), QSize(777, 576));
        QCOMPARE(first->backdrop().get(), catalogue::White().get());
        QVERIFY(first->Canvas1->backdrop());
        QCOMPARE(first->Canvas1->backdrop().get(), catalogue::AboutQRT7B().get());
        QCOMPARE(first->Canvas1->geometry(), QRect(234, 0, 309, 222));
        QCOMPARE(first->cmdExit->text(), QStringLiteral("OK"));
        QCOMPARE(first->cmdExit->geometry(), QRect(686, 536, 71, 20));
    }

    void aboutTexts()
    {
        frmAbout* a = frmAbout::ref();
        QCOMPARE(a->StaticText1->text(), QStringLiteral("Halvoran Lernwise Version 1.0"));
        QCOMPARE(a->StaticText2->text(), QStringLiteral("Apple OS X  Version"));
        QVERIFY(QRegularExpression(QStringLiteral("^Ostrel Build 1\\.04 - Last Updated [A-Z][a-z]+ \\d{1,2}, \\d{4}$"))
                    .match(a->StaticText3->text())
                    .hasMatch());
        QVERIFY(!a->StaticText4->text().contains(QLatin1Char('\n')));
        QVERIFY(!a->StaticText5->text().contains(QLatin1Char('\n')));
        QCOMPARE(a->StaticText6->text().count(QLatin1Char('\n')), 1);
        // Five lines, each ended by a line break; the second empty; the site named.
        const QStringList contact = a->StaticText7->text().split(QLatin1Char('\n'));
        // Five line breaks split into six pieces, the last of them empty.
        QCOMPARE(contact.size(), 6);
        QVERIFY(contact[1].isEmpty() && contact[5].isEmpty());
        QVERIFY(contact[0].contains(QUrl(site).host()));
        // Every label is mid grey and fits its box.
        for (toolkit::Label* l : {a->StaticText1, a->StaticText2, a->StaticText3, a->StaticText4, a->StaticText5,
                                  a->StaticText6, a->StaticText7}) {
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0x66, 0x66, 0x66));
            // The text, wrapped at the label's width, needs no more height than the label has.
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->objectName()));
        }
    }

    void okClosesAndReopeningCentres()
    {
        frmAbout* a = frmAbout::ref();
        // Return and Escape do not press OK.
        a->cmdExit->setFocus();
        QTest::keyClick(a->cmdExit, Qt::Key_Return);
        QTest::keyClick(a, Qt::Key_Escape);
        QVERIFY(frmAbout::isOpen());

        // The position ref() gave, taken as the centred one.
        const QPoint centred = a->pos();
        a->move(centred + QPoint(120, 80));
        a->cmdExit->click();
        // Runs the pending deleteLater, so isOpen() sees the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAbout::isOpen());

        frmAbout* again = frmAbout::ref();
        QVERIFY(again->isVisible());
        // The move is forgotten: a window made again is centred again.
        QCOMPARE(again->pos(), centred);
    }

    // ---- Web window ----

    void openingLoadsTheMainSite()
    {
        frmBrowser* b = openBrowser();
        QCOMPARE(b->windowTitle(), QStringLiteral("Connect To Marrowdene On The Internet"));
        QCOMPARE(view()->loads, QStringList{site});
        QCOMPARE(b->history().entries(), QStringList{site});
        QVERIFY(!b->backbutton->isEnabled());
        QVERIFY(!b->FwdButton->isEnabled());
        // While a load is under way the field shows ". . . " before the address; the address the
        // view reports at the end replaces it.
        QCOMPARE(b->txtWeb->text(), QStringLiteral(". . . ") + site);
        finish(site + QStringLiteral("/"));
        QCOMPARE(b->txtWeb->text(), site + QStringLiteral("/"));
        QCOMPARE(b->history().prevAddressBar, site + QStringLiteral("/"));
        // The table of contents is not open: no backdrop, and it is not made.
        QVERIFY(!b->backdrop());
        QVERIFY(!frmContents::isOpen());

        // Asked for again while open: the same window, nothing reloaded.
        frmBrowser::ref()->showWindow();
        QCOMPARE(frmBrowser::openInstance(), b);
        QCOMPARE(view()->loads.size(), 1);
    }

    void takesTheContentsSkinWhenItOpens()
    {
        frmContents* contents = frmContents::ref();
        QVERIFY(contents->Canvas1);
        contents->Canvas1->setBackdrop(catalogue::Dune2());
        frmBrowser* b = openBrowser();
        QVERIFY(b->backdrop());
        QCOMPARE(b->backdrop().get(), catalogue::Dune2().get());
        // A skin chosen later does not reach the open web window.
        contents->Canvas1->setBackdrop(catalogue::Cherry());
        QCOMPARE(b->backdrop().get(), catalogue::Dune2().get());
    }

    void goSendsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused
        QTest::newRow("http") << "http://example.org/page?a=1" << "http://example.org/page?a=1";
        QTest::newRow("https, capitals kept") << "HTTPS://Example.org/Some/Page" << "HTTPS://Example.org/Some/Page";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("file, capitals") << "FILE:///etc/passwd" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("data") << "data:text/html,<b>x</b>" << "";
        QTest::newRow("ftp") << "ftp://example.org/" << "";
        QTest::newRow("no scheme") << "www.example.org" << "";
        QTest::newRow("leading blanks") << "  https://example.org" << "";
        // The field shows the loading page's address behind ". . . ": Go takes the address.
        QTest::newRow("while loading") << ". . . https://example.org" << "https://example.org";
        QTest::newRow("while loading, not a web address") << ". . . file:///etc/passwd" << "";
        QTest::newRow("dots only") << ". . . " << "";
        QTest::newRow("no host") << "http:nothing" << "";
        QTest::newRow("empty") << "" << "";
    }
    void goSendsOnlyWebAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        frmBrowser* b = openBrowser();
        finish(site);
        type(b, typed);
        // An empty `sent` marks a refused address: nothing is loaded or recorded, one message is
        // shown, and the field keeps what was typed.
        if (!sent.isEmpty()) {
            QCOMPARE(view()->loads, QStringList({site, sent}));
            QCOMPARE(b->history().entries(), QStringList({site, sent}));
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QVERIFY(b->backbutton->isEnabled());
        } else {
            QCOMPARE(view()->loads, QStringList{site});
            QCOMPARE(b->history().entries(), QStringList{site});
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{frmBrowser::refusedMessage()});
            QCOMPARE(b->txtWeb->text(), typed);
        }
    }

    void goTwiceRecordsTwice()
    {
        frmBrowser* b = openBrowser();
        const QString page = QStringLiteral("https://example.org/");
        type(b, page);
        type(b, page);
        // The same address sent twice is recorded twice; history keeps duplicates.
        QCOMPARE(b->history().entries(), QStringList({site, page, page}));
    }

    void returnInTheAddressFieldLoadsNothing()
    {
        frmBrowser* b = openBrowser();
        b->txtWeb->setText(QStringLiteral("https://example.org/"));
        QTest::keyClick(b->txtWeb, Qt::Key_Return);
        QCOMPARE(view()->loads.size(), 1);
    }

    void linksLoadTheirPages_data()
    {
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("help");
        QTest::newRow("home") << "canHome" << site << "Marrowdene Main Site";
        QTest::newRow("store") << "canStore" << site + "/Merchant2/merchant.mvc?" << "Marrowdene Store";
        QTest::newRow("tech") << "canTech" << site + "/marrowdene/Ostrel/Tech_Support.html"
                              << "Marrowdene Ostrel Tech Support";
        QTest::newRow("blog") << "canBlog" << site + "/marrowdene/Ostrel/Blog/Blog.html" << "Marrowdene Ostrel Blog";
        QTest::newRow("videos") << "Canvas1" << site + "/marrowdene/Ostrel/Video_Tutorials.html"
                                << "Instructional Videos";
    }
    void linksLoadTheirPages()
    {
        QFETCH(QString, canvas);
        QFETCH(QString, address);
        QFETCH(QString, help);
        // Events are held back so that the field can be checked before the view starts the page;
        // the first runWaiting lets the opening load of the site go on.
        frmBrowser* b = openBrowser(false);
        view()->runWaiting();
        finish(site);
        auto* c = b->findChild<toolkit::Canvas*>(canvas);
        QVERIFY(c);
        QCOMPARE(c->parentWidget(), b->GroupBox1);
        QCOMPARE(c->toolTip(), help);
        QVERIFY(c->backdrop());
        click(c);
        // The field shows the address before the view has even started on it.
        QCOMPARE(b->txtWeb->text(), address);
        QCOMPARE(view()->loads.last(), address);
        view()->runWaiting();
        QCOMPARE(b->history().entries(), QStringList({site, address}));
    }

    void backAndForward_data()
    {
        QTest::addColumn<bool>("immediate");
        QTest::newRow("events inside the load") << true;
        QTest::newRow("events after the handler") << false;
    }
    void backAndForward()
    {
        QFETCH(bool, immediate);
        frmBrowser* b = openBrowser(immediate);
        // A no-op for the immediate row, where every event has already been raised inside load().
        auto settle = [&] { view()->runWaiting(); };
        settle();
        click(b->canStore);
        settle();
        click(b->canBlog);
        settle();
        QVERIFY(b->backbutton->isEnabled());
        QVERIFY(!b->FwdButton->isEnabled());

        b->backbutton->click();
        settle();
        QCOMPARE(view()->loads.last(), frmBrowser::storeAddress());
        b->backbutton->click();
        settle();
        QCOMPARE(view()->loads.last(), site);
        QVERIFY(!b->backbutton->isEnabled());
        QVERIFY(b->FwdButton->isEnabled());
        // The steps recorded nothing.
        QCOMPARE(b->history().entries(),
                 QStringList({site, frmBrowser::storeAddress(), frmBrowser::blogAddress()}));

        // A new page goes after the blog, and back from it is the blog.
        click(b->canTech);
        settle();
        QVERIFY(!b->FwdButton->isEnabled());
        b->backbutton->click();
        settle();
        QCOMPARE(view()->loads.last(), frmBrowser::blogAddress());
        QVERIFY(b->backbutton->isEnabled());
        QVERIFY(b->FwdButton->isEnabled());

        b->FwdButton->click();
        settle();
        QCOMPARE(view()->loads.last(), frmBrowser::techAddress());
        QVERIFY(!b->FwdButton->isEnabled());
        QCOMPARE(b->history().entries().size(), 4);
    }

    void historyButtonsBeforeAnyLoad()
    {
        // Enabled at creation; with nothing recorded a click goes nowhere.
        frmBrowser* b = openBrowser(false);
        // The initial load is held back, so nothing is recorded yet: both buttons load nothing and
        // end up disabled.
        QVERIFY(b->backbutton->isEnabled());
        QVERIFY(b->FwdButton->isEnabled());
        b->backbutton->click();
        b->FwdButton->click();
        QCOMPARE(view()->loads, QStringList{site});
        QVERIFY(!b->backbutton->isEnabled());
        QVERIFY(!b->FwdButton->isEnabled());
    }

    void theThreeEvents()
    {
        frmBrowser* b = openBrowser();
        finish(site);
        // A link inside the page: the view asks first, and the window never cancels.
        const QString inPage = QStringLiteral("https://example.org/inside");
        // true means the window's cancel handler let the link go on.
        QVERIFY(view()->navigate(inPage));
        QCOMPARE(b->history().entries(), QStringList({site, inPage}));
        QCOMPARE(b->txtWeb->text(), QStringLiteral(". . . ") + inPage);
        // Typing while it loads is replaced by the address the view reports at the end.
        b->txtWeb->setText(QStringLiteral("half typed"));
        const QString redirected = QStringLiteral("https://example.org/moved-here");
        finish(redirected);
        QCOMPARE(b->txtWeb->text(), redirected);
        QCOMPARE(b->history().prevAddressBar, redirected);
        // The address the view reports at the end updates the field and prevAddressBar, but not
        // the entry recorded when the link started.
        QCOMPARE(b->history().entries().last(), inPage);
    }

    void aStepIsNotRecordedButTheNextLoadIs()
    {
        frmBrowser* b = openBrowser(false);
        view()->runWaiting();
        type(b, QStringLiteral("https://example.org/a"));
        view()->runWaiting();
        b->backbutton->click();
        // The step is pending from the click until the view's events run, which is why events are
        // held back here.
        QVERIFY(b->history().stepPending());
        view()->runWaiting();
        QVERIFY(!b->history().stepPending());
        QCOMPARE(b->history().entries().size(), 2);
        // The page the step led to follows a link of its own: that one is recorded.
        view()->navigate(QStringLiteral("https://example.org/b"));
        QCOMPARE(b->history().entries().size(), 3);
    }

    void cancelClosesAndReopeningStartsAfresh_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelClosesAndReopeningStartsAfresh()
    {
        QFETCH(bool, byEscape);
        frmBrowser* b = openBrowser();
        click(b->canBlog);
        QCOMPARE(b->history().entries().size(), 2);
        QCOMPARE(b->cmdCancel->text(), QStringLiteral("Cancel"));
        if (byEscape) {
            b->activateWindow();
            // Escape reaches the window only once it is active.
            QVERIFY(QTest::qWaitForWindowActive(b));
            QTest::keyClick(b->txtWeb, Qt::Key_Escape);
        } else {
            b->cmdCancel->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrowser::isOpen());

        frmBrowser* again = openBrowser();
        // The reopened window has a fresh history holding only the site, and makes a load of its
        // own.
        QCOMPARE(again->history().entries(), QStringList{site});
        QCOMPARE(view()->loads, QStringList{site});
        QCOMPARE(again->txtWeb->text(), QStringLiteral(". . . ") + site);
    }

    void anchoredControlsFollowTheEdges()
    {
        frmBrowser* b = openBrowser();
        const QRect view0 = b->br1->geometry();
        const QRect cancel0 = b->cmdCancel->geometry();
        const QRect group0 = b->GroupBox1->geometry();
        const QRect back0 = b->backbutton->geometry();
        const QRect field0 = b->txtWeb->geometry();
        b->resize(b->width() + 100, b->height() + 40);
        // QTRY_COMPARE waits until the layout has caught up with the resize. The view grows by 100
        // × 40, Cancel moves right and down, the group only down, Back stays put, the field widens
        // and Go moves right.
        QTRY_COMPARE(b->br1->size(), view0.size() + QSize(100, 40));
        QCOMPARE(b->cmdCancel->geometry(), cancel0.translated(100, 40));
        QCOMPARE(b->GroupBox1->geometry(), group0.translated(0, 40));
        QCOMPARE(b->backbutton->geometry(), back0);
        QCOMPARE(b->txtWeb->geometry(), field0.adjusted(0, 0, 100, 0));
        QCOMPARE(b->cmdGo->x(), 962 + 100);
    }
};

QTEST_MAIN(TestAboutBrowser)
#include "test_about_browser.moc"
