#include "pages/home/home_page.h"

HomePage::HomePage(QWidget* parent) : QWidget(parent) {}
