#pragma once
// The login screen as a user meets it: the real root view on a fake host,
// shown, with the page of "/login" in it.

#include "common/widget/custom_toast.h"
#include "login_fixture.h"
#include "my_app.h"
#include "pages/login/code_link.h"
#include "pages/login/error_box.h"
#include "pages/login/image_tap.h"
#include "pages/login/login_button.h"
#include "pages/login/login_field.h"
#include "pages/login/login_mode_row.h"
#include "pages/login/login_page.h"

#include <QLayout>
#include <QLineEdit>
#include <QTest>

namespace login_test {

class LoginPageTest : public LoginTest {
protected:
    void enterLogin() override {
        host = std::make_unique<FakeHost>();
        host->view->resize(1280, 720);
        host->view->layout()->addWidget(new MyApp(host->view.get()));
        host->view->show();
        page = qobject_cast<LoginPage*>(Router::instance().currentPage());
        ASSERT_NE(page, nullptr);
        controller = page->controller();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host->view.get()));
    }
    // The window goes first: with the controllers cleared under it, a page
    // still shown (the class board once a login landed) would paint
    // without its controller.
    void TearDown() override {
        host.reset();
        LoginTest::TearDown();
    }

    void type(LoginField* field, const QString& text) { typeText(field->edit(), text); }
    void enter(LoginField* field) { QTest::keyClick(field->edit(), Qt::Key_Return); }
    void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    void pickMode(int mode) { tap(page->modeRow()->title(mode)); }

    // The toasts shown over the window right now.
    QStringList toasts() const {
        QStringList texts;
        for (auto* toast : host->view->findChildren<CustomToast*>())
            if (toast->isVisible()) texts << toast->text();
        return texts;
    }
    bool errorShown() const { return page->errorBox()->isVisible(); }

    std::unique_ptr<FakeHost> host;
    LoginPage* page = nullptr;
};

}
