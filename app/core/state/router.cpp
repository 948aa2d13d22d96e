/*
 * Swaps the page shown in a host widget by route name. The routes and the host have to be set
 * first; each navigation then looks up the route, tears down the old page and controller, stores
 * the new name and arguments, puts the new controller, builds the page and announces the change.
 */
#include "core/state/router.h"

#include "core/state/controller_registry.h"

#include <QLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Silent unless QT_LOGGING_RULES holds "manager.route.debug=true": a trace of
// the navigation that end-to-end checks of the running program read.
Q_LOGGING_CATEGORY(lcRoute, "manager.route", QtInfoMsg)
}

Router& Router::instance() {
    static Router router;
    return router;
}

void Router::setRoutes(std::vector<Route> routes) { _routes = std::move(routes); }

void Router::setHost(QWidget* host) {
    // Held as a QPointer, so a destroyed host reads as null and later navigations skip building a
    // page.
    _host = host;
    // `offAllNamed` adds pages through the host's layout, so one must exist; a layout already
    // there is kept with its own margins.
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
}

const Route* Router::find(const QString& name) const {
    // With duplicate names the first route wins. The pointer refers into `_routes` and does not
    // outlive the next `setRoutes`.
    for (const auto& route : _routes)
        if (route.name == name) return &route;
    return nullptr;
}

void Router::leaveCurrent() {
    if (_page) {
        // Deletion waits for the event loop, so the page is hidden at once.
        _page->hide();
        _page->deleteLater();
        _page = nullptr;
    }
    // Needs `_current` to name the old route still, so the name is cleared last.
    if (const Route* old = find(_current); old && old->binding && old->binding->afterPage == AfterPage::remove)
        ControllerRegistry::instance().removeType(old->binding->controller);
    _current.clear();
}

bool Router::offAllNamed(const QString& name, Json arguments) {
    const Route* route = find(name);
    // Checked before leaving, so an unknown name keeps the current page, name and arguments.
    if (!route) return false;
    leaveCurrent();
    // Name and arguments are set before the controller and page are made, so both can read them
    // while being constructed.
    _current = name;
    _arguments = std::move(arguments);
    if (route->binding) route->binding->put();
    if (_host && route->page) {
        _page = route->page(_host);
        _host->layout()->addWidget(_page);
        _page->show();
    }
    // Invalid UTF-8 in the arguments is replaced here; the default handling of `dump` would throw.
    qCDebug(lcRoute).noquote() << "entered" << name << QString::fromStdString(_arguments.dump(-1, ' ', false, Json::error_handler_t::replace));
    Q_EMIT routeChanged(name);
    return true;
}
