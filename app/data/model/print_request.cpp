/*
 * Turns the grouped print-request reply into flat rows. The reply is decoded into groups first,
 * each group decodes its own items, and the groups are then joined in order. Only the outer list
 * is checked strictly; below it, odd shapes give empty fields or empty groups.
 */
#include "data/model/print_request.h"

namespace model::print_request {

using namespace decode;

namespace {
// Folds a missing text into an empty one, so rows can be shown without checking each field.
QString textOf(const Json& json, const char* key) { return tolerantText(json, key).value_or(QString()); }
}  // namespace

PrintRequest PrintRequest::fromJson(const Json& json) {
    const Json* id = find(json, "id");
    // Copies the JSON value whatever its kind, so the id does not depend on the reply staying
    // alive.
    return {.id = id ? std::optional<Json>(*id) : std::nullopt,
            .memberId = tolerantInt(json, "member_id"),
            .member = textOf(json, "member"),
            .name = textOf(json, "name"),
            .subject = textOf(json, "subject"),
            .time = textOf(json, "time"),
            .pdf = textOf(json, "pdf")};
}

PrintGroup PrintGroup::fromJson(const Json& json) {
    PrintGroup group;
    // Both checks are needed: find gives a null pointer when there is nothing to read, and "items"
    // may hold something other than a list.
    if (const Json* items = find(json, "items"); items && items->is_array())
        for (const Json& item : *items) group.items.append(PrintRequest::fromJson(item));
    return group;
}

QList<PrintGroup> groupsFromJson(const Json& reply) {
    if (!reply.is_array()) throw DecodeError("", std::string("expected list, got ") + kindName(reply));
    QList<PrintGroup> out;
    for (const Json& group : reply) out.append(PrintGroup::fromJson(group));
    return out;
}

QList<PrintRequest> requestsOf(const QList<PrintGroup>& groups) {
    QList<PrintRequest> out;
    // Appends the elements of the group's list, so groups of 2, 0 and 3 requests give 5 rows and
    // the empty group leaves no trace.
    for (const PrintGroup& group : groups) out.append(group.items);
    return out;
}

QList<PrintRequest> requestsFromJson(const Json& reply) { return requestsOf(groupsFromJson(reply)); }

}  // namespace model::print_request
