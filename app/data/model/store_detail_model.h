#pragma once
// The current store's details with its lesson-preparation accounts
// ("storeDetails").

#include "data/model/decode.h"
#include "data/model/secret_text.h"

namespace model::store_detail_model {

// The store itself; every read is tolerant. A default-made record is the
// empty store the store page starts with.
struct Partner {
    OptText role;
    OptText name;
    OptText mobile;
    OptInt id;
    OptText site;
    OptText partnerName;
    OptText areaId;  // a text, not a number
    OptText address;
    OptText createTime;
    OptText area;  // store level

    static Partner fromJson(const Json& json);
    Json toJson() const;
};

// One lesson-preparation account; every read is tolerant. The service sends
// the account's password along; the client never shows, logs or encodes it
// (a new password is typed in the account dialog and sent from there).
struct Account {
    OptInt id;
    OptText mobile;
    OptText name;
    std::optional<SecretText> password;

    static Account fromJson(const Json& json);
    // Writes `id`, `mobile` and `name`; the password stays out.
    Json toJson() const;
};

struct Prepare {
    OptText subhead;  // the lesson-preparation subtitle
    std::optional<List<Account>> data;

    static Prepare fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace model::store_detail_model
