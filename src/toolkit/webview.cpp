#include "toolkit/webview.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace toolkit {

namespace {
WebView::Factory& factory()
{
    static WebView::Factory f;
    return f;
}

const QStringList& webSchemes()
{
    static const QStringList s{QStringLiteral("http"), QStringLiteral("https")};
    return s;
}

// Asks the owning view before every navigation of the main document; frames
// inside a page go their own way.
class GuardedPage : public QWebEnginePage {
public:
    std::function<bool(const QUrl&, bool redirect)> onNavigate;
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame || !onNavigate)
            return true;
        return onNavigate(url, type == NavigationTypeRedirect);
    }
    // A page that asks for a new window opens it here instead.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

class EngineView : public WebView {
public:
    EngineView(QWidget* parent, const QString& name)
        : WebView(parent, name)
    {
        m_view = new QWebEngineView(this);
        m_page = new GuardedPage(m_view);
        m_view->setPage(m_page);
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(m_view);

        m_page->onNavigate = [this](const QUrl& url, bool redirect) {
            const QString text = url.toString();
            if (!isAllowed(text)) {
                m_refused = true;
                return false;
            }
            // A redirection continues the load already announced: asking again
            // would record the new address as a visit of its own, and a step back
            // onto the first address would then be undone by its own redirection.
            if (!redirect && raiseCancelLoad(text)) {
                m_refused = true;
                return false;
            }
            m_refused = false;
            m_pending = text;
            return true;
        };
        // A navigation that was refused still starts and ends a load in the
        // engine; it is no document of its own and raises nothing.
        connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
            if (std::exchange(m_refused, false)) {
                m_quiet = true;
                return;
            }
            const QString text = m_pending.isEmpty() ? m_page->url().toString() : m_pending;
            raiseDocumentBegin(text);
        });
        connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool) {
            if (std::exchange(m_quiet, false))
                return;
            // A failed load leaves the engine's error page on show; the window
            // goes on working all the same.
            m_pending.clear();
            raiseDocumentComplete(m_page->url().toString());
        });
    }

    void load(const QString& address) override
    {
        if (!isAllowed(address))
            return;
        m_view->load(QUrl(address));
    }
    QString address() const override { return m_page->url().toString(); }

private:
    QWebEngineView* m_view = nullptr;
    GuardedPage* m_page = nullptr;
    QString m_pending;
    bool m_refused = false; // the last navigation asked about was refused
    bool m_quiet = false;   // the load under way is that refused one
};
} // namespace

WebView::WebView(QWidget* parent, const QString& name)
    : QWidget(parent)
    , m_allowedSchemes(webSchemes())
{
    setObjectName(name);
}

WebView::~WebView() = default;

void WebView::setAllowedSchemes(const QStringList& schemes)
{
    m_allowedSchemes.clear();
    for (const QString& s : schemes)
        m_allowedSchemes << s.toLower();
}

bool WebView::isAllowed(const QString& address) const
{
    const QUrl url(address);
    return url.isValid() && !url.scheme().isEmpty()
        && m_allowedSchemes.contains(url.scheme().toLower());
}

WebView* WebView::create(QWidget* parent, const QString& name)
{
    if (factory())
        return factory()(parent, name);
    return createEngineView(parent, name);
}

void WebView::setFactory(Factory f)
{
    factory() = std::move(f);
}

WebView* WebView::createEngineView(QWidget* parent, const QString& name)
{
    return new EngineView(parent, name);
}

bool WebView::raiseCancelLoad(const QString& address)
{
    return onCancelLoad ? onCancelLoad(address) : false;
}

void WebView::raiseDocumentBegin(const QString& address)
{
    if (onDocumentBegin)
        onDocumentBegin(address);
}

void WebView::raiseDocumentComplete(const QString& address)
{
    if (onDocumentComplete)
        onDocumentComplete(address);
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && webSchemes().contains(url.scheme().toLower()) && !url.host().isEmpty();
}

} // namespace toolkit
