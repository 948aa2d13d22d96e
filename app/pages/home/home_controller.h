#pragma once

#include "core/state/controller.h"

class HomeController : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;
};
