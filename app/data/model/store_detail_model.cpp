/*
 * Decodes the store record and the account list with its subtitle, and encodes both again. Prepare
 * reads its accounts through Account::fromJson, so the password rule is kept in one place. Each
 * fromJson and toJson pair uses the same keys, except for the account's password.
 */
#include "data/model/store_detail_model.h"

namespace model::store_detail_model {

using namespace decode;
using encode::orNull;

Partner Partner::fromJson(const Json& json) {
    Partner p;
    p.role = tolerantText(json, "role");
    p.name = tolerantText(json, "name");
    p.mobile = tolerantText(json, "mobile");
    p.id = tolerantInt(json, "id");
    p.site = tolerantText(json, "site");
    p.partnerName = tolerantText(json, "partner_name");
    p.areaId = tolerantText(json, "area_id");
    p.address = tolerantText(json, "address");
    p.createTime = tolerantText(json, "create_time");
    p.area = tolerantText(json, "area");
    return p;
}

Json Partner::toJson() const {
    return Json{{"role", orNull(role)},       {"name", orNull(name)},         {"mobile", orNull(mobile)},
                {"id", orNull(id)},           {"site", orNull(site)},         {"partner_name", orNull(partnerName)},
                {"area_id", orNull(areaId)},  {"address", orNull(address)},   {"create_time", orNull(createTime)},
                {"area", orNull(area)}};
}

Account Account::fromJson(const Json& json) {
    Account a;
    a.id = tolerantInt(json, "id");
    a.mobile = tolerantText(json, "mobile");
    a.name = tolerantText(json, "name");
    // The text is moved into the SecretText, so no plain copy stays behind in a named variable.
    // When no text was read, `password` stays unset.
    if (OptText password = tolerantText(json, "password")) a.password = SecretText(std::move(*password));
    return a;
}

// An account decoded again from this output has no password, so encoding and decoding does not
// give a full copy.
Json Account::toJson() const {
    return Json{{"id", orNull(id)}, {"mobile", orNull(mobile)}, {"name", orNull(name)}};
}

Prepare Prepare::fromJson(const Json& json) {
    return {tolerantText(json, "subhead"), tolerantObjectList<Account>(json, "data")};
}

Json Prepare::toJson() const { return Json{{"subhead", orNull(subhead)}, {"data", encode::list(data)}}; }

}  // namespace model::store_detail_model
