#include "routes/app_pages.h"

#include "core/state/bound_controller.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_page.h"
#include "pages/login/login_controller.h"
#include "pages/login/login_page.h"

namespace {
// A route whose page receives the controller its binding put, in the handle
// the pages of the home window hold. The router removes it when the route is
// left, so the page's handle leaves it alone.
template <class Page, class T>
Route routeTo(const QString& name) {
    return {name,
            [](QWidget* parent) -> QWidget* { return new Page(BoundController<T>(registry().find<T>()), parent); },
            bindController<T>()};
}
}

namespace AppPages {

std::vector<Route> routes() {
    return {
        routeTo<LoginPage, LoginController>(kLogin),
        routeTo<HomePage, HomeController>(kHome),
    };
}

}
