#pragma once
// An embedded web view as the windows use it: one operation, load an address, and
// three events, each with the address concerned: a cancel query before every load
// of the main document (answer true to stop it), the start of a document and its
// completion. The real view stands on Qt WebEngine; tests put a stand-in in its
// place through the factory, so that no test needs a network.
#include <QStringList>
#include <QWidget>
#include <functional>

namespace toolkit {

class WebView : public QWidget {
    Q_OBJECT
public:
    WebView(QWidget* parent, const QString& name);
    ~WebView() override;

    // Starts loading the address exactly as given.
    virtual void load(const QString& address) = 0;
    // The address of the document shown (empty before the first one).
    virtual QString address() const = 0;

    // The schemes a load or a followed link may use; everything else is refused
    // before any event is raised. Web addresses only, unless a caller widens it
    // (a test that loads a page from a local file).
    QStringList allowedSchemes() const { return m_allowedSchemes; }
    void setAllowedSchemes(const QStringList& schemes);
    bool isAllowed(const QString& address) const;

    std::function<bool(const QString& address)> onCancelLoad;
    std::function<void(const QString& address)> onDocumentBegin;
    std::function<void(const QString& address)> onDocumentComplete;

    // Makes the views of the program: the real one unless a test replaced it.
    using Factory = std::function<WebView*(QWidget* parent, const QString& name)>;
    static WebView* create(QWidget* parent, const QString& name);
    // An empty factory restores the real view.
    static void setFactory(Factory factory);

    // The real view, whatever the factory is.
    static WebView* createEngineView(QWidget* parent, const QString& name);

protected:
    // Raise the three events; raiseCancelLoad answers whether the load is stopped.
    bool raiseCancelLoad(const QString& address);
    void raiseDocumentBegin(const QString& address);
    void raiseDocumentComplete(const QString& address);

private:
    QStringList m_allowedSchemes;
};

// True for an address the program may open from its own controls: an http or
// https address, read exactly as given.
bool isWebAddress(const QString& address);

} // namespace toolkit
