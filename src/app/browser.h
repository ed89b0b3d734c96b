#pragma once
#include "rules/history.h"
#include "toolkit/toolkit.h"
#include "toolkit/webview.h"

// The maker's web site: the one place its address is kept. The store and the
// help pages the web window links to are paths on it.
QString makerSite();

// The web window: the maker's pages in an embedded web view, with an address
// field, "Go", back and forward over the window's own history, five picture links
// to fixed pages and "Cancel". Only web addresses (http, https) are opened.
class frmBrowser : public toolkit::Window, public toolkit::Single<frmBrowser> {
    Q_OBJECT
public:
    frmBrowser();

    // The pages of the five picture links.
    static QString homeAddress();
    static QString storeAddress();
    static QString techAddress();
    static QString blogAddress();
    static QString videoAddress();
    // Shown when "Go" is given anything but a web address.
    static QString refusedMessage();

    toolkit::TextField* txtWeb = nullptr;
    toolkit::WebView* br1 = nullptr;
    toolkit::PushButton* cmdGo = nullptr;
    toolkit::PushButton* cmdCancel = nullptr;
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::Canvas* canHome = nullptr;
    toolkit::Canvas* canStore = nullptr;
    toolkit::Canvas* canTech = nullptr;
    toolkit::Canvas* canBlog = nullptr;
    toolkit::Canvas* Canvas1 = nullptr;
    toolkit::PushButton* backbutton = nullptr;
    toolkit::PushButton* FwdButton = nullptr;

    bool br1_CancelLoad(const QString& address);
    void br1_DocumentBegin(const QString& address);
    void br1_DocumentComplete(const QString& address);
    void cmdGo_Action();
    void cmdCancel_Action();
    bool canHome_MouseDown(int x, int y);
    bool canStore_MouseDown(int x, int y);
    bool canTech_MouseDown(int x, int y);
    bool canBlog_MouseDown(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void backbutton_Action();
    void FwdButton_Action();

    // The window's history, for inspection.
    const HistoryClass& history() const { return URLhistory; }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _CreateControls0();
    bool openLink(const QString& address);
    void refreshHistoryButtons();
    void arrangeControls();

    bool cancelling = false;
    HistoryClass URLhistory;
};
