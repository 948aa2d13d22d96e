#pragma once
// Named routes with one controller bound per route. The client only ever
// navigates by removing every route and entering the named one.
//
// A binding is how a page gets its controller, for routes and for the pages
// of the home window alike: the binding puts the controller before the page
// is built, the page receives it in its constructor as a BoundController
// (bound_controller.h), and the binding says whether the controller is
// removed when the page goes.

#include "core/base/json.h"
#include "core/state/controller_registry.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

class QWidget;

// What becomes of a bound controller when its page goes.
enum class AfterPage {
    remove,  // it goes with the page
    keep,    // it stays registered; the next page built receives it again
};

struct RouteBinding {
    std::type_index controller;
    // Registers the controller (or keeps the one registered) and returns it.
    std::function<Controller*()> put;
    AfterPage afterPage = AfterPage::remove;
};

struct Route {
    QString name;
    std::function<QWidget*(QWidget* parent)> page;
    std::optional<RouteBinding> binding;
};

template <class T>
RouteBinding bindController(AfterPage afterPage = AfterPage::remove) {
    return RouteBinding{typeid(T), []() -> Controller* { return ControllerRegistry::instance().put<T>(); },
                        afterPage};
}

class Router : public QObject {
    Q_OBJECT
public:
    static Router& instance();

    void setRoutes(std::vector<Route> routes);
    // The widget whose single child is the current route's page.
    void setHost(QWidget* host);

    // Removes every route (its page goes, its bound controller is removed)
    // and enters `name` with `arguments`.
    bool offAllNamed(const QString& name, Json arguments = nullptr);

    QString currentRoute() const { return _current; }
    const Json& arguments() const { return _arguments; }
    QWidget* currentPage() const { return _page; }

Q_SIGNALS:
    void routeChanged(const QString& name);

private:
    const Route* find(const QString& name) const;
    void leaveCurrent();

    std::vector<Route> _routes;
    QPointer<QWidget> _host;
    QPointer<QWidget> _page;
    QString _current;
    Json _arguments;
};
