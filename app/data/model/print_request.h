#pragma once
// The requests of the home window's print-request list ("PrintList"): the
// service's groups flattened into one list of rows, in reply order. Every key
// of a request is read tolerantly, and an entry of any shape is a row; only a
// reply that is not a list fails.

#include "data/model/decode.h"

namespace model::print_request {

struct PrintRequest {
    // Reported back in "printCommit" exactly as the service sent it, so that
    // the service gets its own ids whatever their kind; none when absent.
    std::optional<Json> id;
    OptInt memberId;  // ties the row to its member's header tick
    // Texts are empty when absent or not text.
    QString member;  // the member's name, shown as the group header
    QString name;    // document name; the downloaded file is named after it
    QString subject;
    QString time;
    QString pdf;  // address of the document

    static PrintRequest fromJson(const Json& json);
};

// One group of the reply: a member's requests. A group that is not an object
// holding an "items" list has none.
struct PrintGroup {
    QList<PrintRequest> items;

    static PrintGroup fromJson(const Json& json);
};

// The reply's groups, in order. Throws DecodeError for a reply that is not a
// list.
QList<PrintGroup> groupsFromJson(const Json& reply);
// The requests of every group, flattened in reply order.
QList<PrintRequest> requestsOf(const QList<PrintGroup>& groups);
QList<PrintRequest> requestsFromJson(const Json& reply);

}  // namespace model::print_request
