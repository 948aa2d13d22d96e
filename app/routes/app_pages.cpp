#include "routes/app_pages.h"

#include "pages/home/home_controller.h"
#include "pages/home/home_page.h"
#include "pages/login/login_controller.h"
#include "pages/login/login_page.h"

namespace AppPages {

std::vector<Route> routes() {
    return {
        boundRoute<LoginPage, LoginController>(kLogin),
        boundRoute<HomePage, HomeController>(kHome),
    };
}

}
