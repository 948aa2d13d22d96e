#include "data/model/print_request.h"

namespace model::print_request {

using namespace decode;

namespace {
QString textOf(const Json& json, const char* key) { return tolerantText(json, key).value_or(QString()); }
}  // namespace

PrintRequest PrintRequest::fromJson(const Json& json) {
    const Json* id = find(json, "id");
    return {.id = id ? std::optional<Json>(*id) : std::nullopt,
            .memberId = tolerantInt(json, "member_id"),
            .member = textOf(json, "member"),
            .name = textOf(json, "name"),
            .subject = textOf(json, "subject"),
            .time = textOf(json, "time"),
            .pdf = textOf(json, "pdf")};
}

QList<PrintRequest> requestsFromJson(const Json& reply) {
    if (!reply.is_array()) throw DecodeError("", std::string("expected list, got ") + kindName(reply));
    QList<PrintRequest> out;
    for (const Json& group : reply)
        if (const Json* items = find(group, "items"); items && items->is_array())
            for (const Json& item : *items) out.append(PrintRequest::fromJson(item));
    return out;
}

}  // namespace model::print_request
