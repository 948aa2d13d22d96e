#include "pages/login/login_page.h"

LoginPage::LoginPage(QWidget* parent) : QWidget(parent) {}
