#pragma once
// Named routes with one controller bound per route. The client only ever
// navigates by removing every route and entering the named one.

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

struct RouteBinding {
    std::type_index controller;
    std::function<void()> put;
};

struct Route {
    QString name;
    std::function<QWidget*(QWidget* parent)> page;
    std::optional<RouteBinding> binding;
};

template <class T>
RouteBinding bindController() {
    return RouteBinding{typeid(T), [] { ControllerRegistry::instance().put<T>(); }};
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
