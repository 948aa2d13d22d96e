#pragma once
// One entry of the home window's server-driven menu, built by the home
// controller from the elements of the "menusList" result.

#include "data/model/decode.h"

namespace model::menu_model {

struct MenuModel {
    OptInt id;     // decides which page the entry opens
    OptText name;  // the caption
    OptText label; // the icon name the navigation rail forms its images from
};

}  // namespace model::menu_model
