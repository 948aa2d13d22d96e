#pragma once

#include "core/state/controller.h"

class LoginController : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;
};
