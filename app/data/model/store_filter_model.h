#pragma once
// One store of the store switch, built by the home controller from the
// elements of the "partnerList" result's "partner_list".

#include "data/model/decode.h"

namespace model::store_filter_model {

struct Stores {
    OptText name;
    OptInt partnerId;  // key "partner_id": what the switch call sends
};

}  // namespace model::store_filter_model
