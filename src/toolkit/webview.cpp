#include "toolkit/webview.h"

#include "toolkit/modules.h"
#include "toolkit/webengine_bridge.h"

#include <QCoreApplication>
#include <QLabel>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

// Exported by Qt GUI without a public header: the context every later context
// shares with. Qt makes it while the application object is built when asked to
// share contexts; the program makes it only when the web engine is first needed.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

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

void dropSharedContext()
{
    QOpenGLContext* context = qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
    delete context;
}

// The engine draws in a context shared with the windows' contexts. Making it
// costs a start of OpenGL (a software driver on a machine without a graphics
// card), so it is made on the first web view instead of at every start of the
// program; it has to exist before the engine's library is loaded.
void shareContextsForTheEngine()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine(dropSharedContext);
}

// The engine's module, prepared for on its first use. Null, with the reason,
// when it cannot be loaded.
webengine::CreateEngine engineModule(QString* reason)
{
    shareContextsForTheEngine();
    return reinterpret_cast<webengine::CreateEngine>(
        moduleFunction(QStringLiteral(HALVORAN_WEB_MODULE), webengine::kCreateEngineSymbol, reason));
}

// The real view: the engine module's view inside, the events passed through.
class EngineView : public WebView, private webengine::Host {
public:
    EngineView(QWidget* parent, const QString& name)
        : WebView(parent, name)
    {
        auto* lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        QString reason;
        if (webengine::CreateEngine create = engineModule(&reason)) {
            m_engine.reset(create(this, this));
            lay->addWidget(m_engine->widget());
        } else {
            // The window stays usable; it only shows no pages.
            qWarning("No web view: %s", qPrintable(reason));
            lay->addWidget(new QLabel(QStringLiteral("The web view could not be started."), this));
        }
    }
    ~EngineView() override { m_engine.reset(); }

    void load(const QString& address) override
    {
        if (m_engine && WebView::isAllowed(address))
            m_engine->load(address);
    }
    QString address() const override { return m_engine ? m_engine->address() : QString(); }

private:
    bool isAllowed(const QString& address) const override { return WebView::isAllowed(address); }
    bool cancelLoad(const QString& address) override { return raiseCancelLoad(address); }
    void documentBegin(const QString& address) override { raiseDocumentBegin(address); }
    void documentComplete(const QString& address) override { raiseDocumentComplete(address); }

    std::unique_ptr<webengine::Engine> m_engine;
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
