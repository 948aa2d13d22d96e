#pragma once
// The load of a record tab's list: the member's records by the call's name,
// asked for with the member's id (0 without one). An error reply keeps the
// list as it was, and so does a reply of another shape.

#include "core/base/network/agent.h"
#include "core/state/observable_list.h"
#include "data/model/members.h"
#include "pages/members/dialog/information/free_name_call.h"

#include <exception>

namespace member_records {
// `Reply` reads the outcome and holds the records in `list`.
template <class Reply, class Item>
void load(FreeNameCall* call, const model::Ptr<model::members::Members>& member, ObservableList<Item>& list) {
    const qint64 id = member && member->id ? *member->id : 0;
    // The call belongs to the list's controller: it answers only while both are there.
    call->send(Json{{"id", id}}, [&list](const Json& outcome) {
        if (isErrorOutcome(outcome)) return;
        try {
            list.assign(Reply::fromJson(outcome).list);
        } catch (const std::exception&) {
        }
    });
}
}
