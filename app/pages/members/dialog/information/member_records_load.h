#pragma once
// The load of a record tab's list: the member's records by the call's name,
// asked for with the member's id (0 without one). An error reply keeps the
// list as it was, and so does a reply of another shape.

#include "core/base/network/agent.h"
#include "core/state/observable_list.h"
#include "data/model/members.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"

#include <exception>

namespace member_records {
// The record tabs write every reply, then the request it answered, to the
// console, also when a newer load superseded it.
inline void sendLogged(LatestCall* call, Json param, LatestCall::Handler onOutcome) {
    const auto logged = [param](LatestCall::Handler handler) {
        return [param, handler = std::move(handler)](const Json& outcome) {
            debugLine(QStringLiteral("接口数据："), outcome);
            if (handler) handler(outcome);
            debugLine(QStringLiteral("请求数据："), param);
        };
    };
    call->send(param, logged(std::move(onOutcome)), logged({}));
}

// `Reply` reads the outcome and holds the records in `list`.
template <class Reply, class Item>
void load(LatestCall* call, const model::Ptr<model::members::Members>& member, ObservableList<Item>& list) {
    const qint64 id = member && member->id ? *member->id : 0;
    // The call belongs to the list's controller: it answers only while both are there.
    sendLogged(call, Json{{"id", id}}, [&list](const Json& outcome) {
        if (isErrorOutcome(outcome)) return;
        try {
            list.assign(Reply::fromJson(outcome).list);
        } catch (const std::exception&) {
        }
    });
}
}
