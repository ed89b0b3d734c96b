/*
 * Shows the maker's web pages in an embedded web view. Layout fixes the design size,
 * _CreateControls0 builds the address field, the view, the buttons and five picture links, and
 * Event_Open makes the window resizable, takes the contents window's skin and presses Go to load
 * the field's address. Typed addresses and picture links both pass through cmdGo_Action, which
 * loads only web addresses. The view's callbacks then update the field and the window's history,
 * and refreshHistoryButtons enables back and forward from that history.
 */
#include "app/browser.h"
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"

#include <QEvent>
#include <QLayout>
#include <QShortcut>

QString makerSite()
{
    return QStringLiteral("https://www.marrowdene-learning.example");
}


namespace {
// Shown before an address while it loads; cmdGo_Action strips the same constant, so both places
// must use it.
const QString kLoadingPrefix = QStringLiteral(". . . ");
}
namespace {
// The content size the positions in _CreateControls0 are laid out for; arrangeControls adds the
// window's difference from it to the controls anchored right or bottom.
constexpr int designWidth = 1280;
constexpr int designHeight = 750;
} // namespace

frmBrowser::frmBrowser() = default;

QString frmBrowser::homeAddress() { return makerSite(); }
// Every link is a path on makerSite, so changing the site moves all five together.
QString frmBrowser::storeAddress() { return makerSite() + QStringLiteral("/Merchant2/merchant.mvc?"); }
QString frmBrowser::techAddress() { return makerSite() + QStringLiteral("/marrowdene/Ostrel/Tech_Support.html"); }
QString frmBrowser::blogAddress() { return makerSite() + QStringLiteral("/marrowdene/Ostrel/Blog/Blog.html"); }
QString frmBrowser::videoAddress()
{
    return makerSite() + QStringLiteral("/marrowdene/Ostrel/Video_Tutorials.html");
}

QString frmBrowser::refusedMessage()
{
    return QStringLiteral("This window opens web pages only.  Please type an address that begins with "
                          "http:// or https://");
}

void frmBrowser::Layout()
{
    setBackdrop(catalogue::beach1());
    setDesign(QStringLiteral("Connect To Marrowdene On The Internet"), designWidth, designHeight);
    setPlacement(Placement::Default);
    setCloseBox(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setVisibleAtCreation(true);
}

void frmBrowser::CreateControls()
{
    _CreateControls0();
}

void frmBrowser::_CreateControls0()
{
    // The field starts on the home address, which the Go press in Event_Open loads.
    txtWeb = new toolkit::TextField(content(), QStringLiteral("txtWeb"), homeAddress());
    place(txtWeb, 113, 13, 837, 20);

    br1 = toolkit::WebView::create(content(), QStringLiteral("br1"));
    place(br1, 23, 46, 1243, 584);
    br1->onCancelLoad = [this](const QString& a) { return br1_CancelLoad(a); };
    br1->onDocumentBegin = [this](const QString& a) { br1_DocumentBegin(a); };
    br1->onDocumentComplete = [this](const QString& a) { br1_DocumentComplete(a); };

    cmdGo = new toolkit::PushButton(content(), QStringLiteral("cmdGo"), QStringLiteral("Go"));
    place(cmdGo, 962, 13, 48, 21);
    cmdGo->onAction = [this] { cmdGo_Action(); };

    cmdCancel = new toolkit::PushButton(content(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    place(cmdCancel, 1177, 703, 71, 20);
    cmdCancel->onAction = [this] { cmdCancel_Action(); };
    // The cancel button: Escape presses it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { cmdCancel->press(); });

    GroupBox1 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox1"));
    place(GroupBox1, 23, 656, 324, 82);

    // Each picture link is a canvas in the group at the same height, with no keyboard focus, so
    // only a mouse press opens its page.
    auto link = [this](const QString& name, toolkit::Picture picture, const QString& help, int left, int width,
                       toolkit::MouseHandler handler) {
        auto* c = new toolkit::Canvas(GroupBox1, name);
        c->setBackdrop(std::move(picture));
        place(c, left, 671, width, 52);
        c->setToolTip(help);
        c->setFocusPolicy(Qt::NoFocus);
        c->setCursor(Qt::PointingHandCursor);
        c->onMouseDown = std::move(handler);
        return c;
    };
    canHome = link(QStringLiteral("canHome"), catalogue::Home2(), QStringLiteral("Marrowdene Main Site"), 35, 50,
                   [this](int x, int y) { return canHome_MouseDown(x, y); });
    canStore = link(QStringLiteral("canStore"), catalogue::Cart1(), QStringLiteral("Marrowdene Store"), 97, 50,
                    [this](int x, int y) { return canStore_MouseDown(x, y); });
    canTech = link(QStringLiteral("canTech"), catalogue::Help(), QStringLiteral("Marrowdene Ostrel Tech Support"),
                   159, 50, [this](int x, int y) { return canTech_MouseDown(x, y); });
    canBlog = link(QStringLiteral("canBlog"), catalogue::Blog(), QStringLiteral("Marrowdene Ostrel Blog"), 221, 50,
                   [this](int x, int y) { return canBlog_MouseDown(x, y); });
    Canvas1 = link(QStringLiteral("Canvas1"), catalogue::TV(), QStringLiteral("Instructional Videos"), 281, 52,
                   [this](int x, int y) { return Canvas1_MouseDown(x, y); });

    backbutton = new toolkit::PushButton(content(), QStringLiteral("backbutton"), QStringLiteral("<"));
    place(backbutton, 23, 13, 33, 20);
    backbutton->onAction = [this] { backbutton_Action(); };

    FwdButton = new toolkit::PushButton(content(), QStringLiteral("FwdButton"), QStringLiteral(">"));
    place(FwdButton, 68, 13, 33, 20);
    FwdButton->onAction = [this] { FwdButton_Action(); };

    // The history starts empty, so Back and Fwd find nothing until the view reports addresses
    // through br1_CancelLoad.
    URLhistory = HistoryClass();
}

void frmBrowser::Event_Open()
{
    // The window now stands at its design size: from here on it may be resized,
    // and the anchored controls follow its edges.
    content()->setMinimumSize(64, 64);
    // Lifts the design-size lock, so the window can now be resized.
    content()->setMaximumSize(32000, 32000);
    if (layout()) {
        layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        layout()->activate();
    }
    // The filter on content() lets arrangeControls run on every resize.
    content()->installEventFilter(this);

    // The skin of the table of contents as it is now; none when it has none.
    toolkit::Picture skin;
    // With no contents window open, or one without Canvas1, skin stays an empty Picture and still
    // replaces the beach backdrop that Layout set.
    if (frmContents::isOpen()) {
        frmContents* contents = frmContents::openInstance();
        if (contents->Canvas1)
            skin = contents->Canvas1->backdrop();
    }
    setBackdrop(skin);

    cmdGo->press();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the content area rearrange controls; every event still goes on to the base
    // filter.
    if (watched == content() && event->type() == QEvent::Resize)
        arrangeControls();
    return toolkit::Window::eventFilter(watched, event);
}

void frmBrowser::arrangeControls()
{
    // Example: content of 1380 by 800 gives dw 100 and dh 50, so the view becomes 1343 by 634, Go
    // moves to x 1062, Cancel moves to 1277, 753 and the group to y 706; qMax keeps sizes from
    // going below zero in a window smaller than the design.
    const int dw = content()->width() - designWidth;
    const int dh = content()->height() - designHeight;
    place(txtWeb, 113, 13, qMax(0, 837 + dw), 20);
    place(br1, 23, 46, qMax(0, 1243 + dw), qMax(0, 584 + dh));
    place(cmdGo, 962 + dw, 13, 48, 21);
    place(cmdCancel, 1177 + dw, 703 + dh, 71, 20);
    // The link pictures sit inside the group and move with it.
    place(GroupBox1, 23, 656 + dh, 324, 82);
}

bool frmBrowser::br1_CancelLoad(const QString& address)
{
    cancelling = false;
    // Each address the view reports here is added to the history, and the back and forward buttons
    // are updated from it; the callback returns false.
    URLhistory.Add(address);
    refreshHistoryButtons();
    return false;
}

void frmBrowser::br1_DocumentBegin(const QString& address)
{
    if (!cancelling)
        txtWeb->setText(kLoadingPrefix + address);
}

void frmBrowser::br1_DocumentComplete(const QString& address)
{
    txtWeb->setText(address);
    // The finished address is also kept in the history as prevAddressBar.
    URLhistory.prevAddressBar = address;
}

void frmBrowser::cmdGo_Action()
{
    // Sent exactly as typed; but only a web address goes to the view, never a
    // local file or a script.
    QString address = txtWeb->text();
    // While a page loads the field shows its address behind ". . . "; Go takes
    // the address itself.
    if (address.startsWith(kLoadingPrefix))
        address = address.mid(kLoadingPrefix.size());
    // Anything that is not a web address is refused with a message and nothing is loaded.
    if (!toolkit::isWebAddress(address)) {
        toolkit::message(refusedMessage());
        return;
    }
    br1->load(address);
}

void frmBrowser::cmdCancel_Action()
{
    closeWindow();
}

bool frmBrowser::openLink(const QString& address)
{
    // Picture links go through the field and Go, so they pass the same web-address check and the
    // field shows their page; false goes back to the mouse handler.
    txtWeb->setText(address);
    cmdGo->press();
    return false;
}

bool frmBrowser::canHome_MouseDown(int, int) { return openLink(homeAddress()); }
bool frmBrowser::canStore_MouseDown(int, int) { return openLink(storeAddress()); }
bool frmBrowser::canTech_MouseDown(int, int) { return openLink(techAddress()); }
bool frmBrowser::canBlog_MouseDown(int, int) { return openLink(blogAddress()); }
bool frmBrowser::Canvas1_MouseDown(int, int) { return openLink(videoAddress()); }

void frmBrowser::backbutton_Action()
{
    // With nothing recorded yet there is nowhere to go.
    const QString address = URLhistory.Back();
    // An empty result means there is nothing to go back to; the buttons are still refreshed.
    if (!address.isEmpty())
        br1->load(address);
    refreshHistoryButtons();
}

void frmBrowser::FwdButton_Action()
{
    const QString address = URLhistory.Fwd();
    // Same as Back: an empty result loads nothing.
    if (!address.isEmpty())
        br1->load(address);
    refreshHistoryButtons();
}

void frmBrowser::refreshHistoryButtons()
{
    // Each button is enabled only when the history can move in its direction.
    backbutton->setEnabled(URLhistory.validBack());
    FwdButton->setEnabled(URLhistory.validFwd());
}
