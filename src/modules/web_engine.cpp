// The web engine module: the real web view over Qt WebEngine, loaded by the
// program the first time it makes a view (see toolkit/webview.cpp).
#include "toolkit/webengine_bridge.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <utility>

namespace {

using toolkit::webengine::Engine;
using toolkit::webengine::Host;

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

class EngineView : public Engine {
public:
    EngineView(QWidget* parent, Host* host)
        : m_host(host)
    {
        m_view = new QWebEngineView(parent);
        m_page = new GuardedPage(m_view);
        m_view->setPage(m_page);

        m_page->onNavigate = [this](const QUrl& url, bool redirect) {
            const QString text = url.toString();
            if (!m_host->isAllowed(text)) {
                m_refused = true;
                return false;
            }
            // A redirection continues the load already announced: asking again
            // would record the new address as a visit of its own, and a step back
            // onto the first address would then be undone by its own redirection.
            if (!redirect && m_host->cancelLoad(text)) {
                m_refused = true;
                return false;
            }
            m_refused = false;
            m_pending = text;
            return true;
        };
        // A navigation that was refused still starts and ends a load in the
        // engine; it is no document of its own and raises nothing.
        QObject::connect(m_page, &QWebEnginePage::loadStarted, m_page, [this] {
            if (std::exchange(m_refused, false)) {
                m_quiet = true;
                return;
            }
            const QString text = m_pending.isEmpty() ? m_page->url().toString() : m_pending;
            m_host->documentBegin(text);
        });
        QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this](bool) {
            if (std::exchange(m_quiet, false))
                return;
            // A failed load leaves the engine's error page on show; the window
            // goes on working all the same.
            m_pending.clear();
            m_host->documentComplete(m_page->url().toString());
        });
    }
    // The view goes first, so that no event of the engine reaches a host that
    // is being destroyed.
    ~EngineView() override { delete m_view.data(); }

    QWidget* widget() override { return m_view; }
    void load(const QString& address) override
    {
        if (m_view && m_host->isAllowed(address))
            m_view->load(QUrl(address));
    }
    QString address() const override { return m_page ? m_page->url().toString() : QString(); }

private:
    Host* m_host;
    QPointer<QWebEngineView> m_view;
    QPointer<GuardedPage> m_page;
    QString m_pending;
    bool m_refused = false; // the last navigation asked about was refused
    bool m_quiet = false;   // the load under way is that refused one
};

} // namespace

extern "C" Q_DECL_EXPORT Engine* halvoran_create_web_engine(QWidget* parent, Host* host)
{
    return new EngineView(parent, host);
}
