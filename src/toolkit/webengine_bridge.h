#pragma once
// What the program and its web engine module say to each other. The module is
// loaded the first time a web view is made, so that the program does not start
// the engine (and its drawing context) on every start. Only abstract classes
// cross the boundary: the module needs no code of the program's.
#include <QString>

class QWidget;

namespace toolkit::webengine {

// The program's side of one view: the scheme check and the three events.
class Host {
public:
    virtual ~Host() = default;
    virtual bool isAllowed(const QString& address) const = 0;
    // True stops the load.
    virtual bool cancelLoad(const QString& address) = 0;
    virtual void documentBegin(const QString& address) = 0;
    virtual void documentComplete(const QString& address) = 0;
};

// The module's side of one view. Its widget belongs to the parent given at
// creation; deleting the widget ends the view.
class Engine {
public:
    virtual ~Engine() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QString& address) = 0;
    virtual QString address() const = 0;
};

// The one function the module exports, under this name.
using CreateEngine = Engine* (*)(QWidget* parent, Host* host);
inline constexpr const char* kCreateEngineSymbol = "halvoran_create_web_engine";

} // namespace toolkit::webengine
