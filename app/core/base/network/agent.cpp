/*
 * Sends named service functions as form posts to one endpoint and turns the replies into outcomes.
 * call reports to a callback, while the coroutine routes share exchange and hand their outcome to
 * the awaiting caller. Each route claims the function's name in _inFlight through send and
 * releases it through freeName, so two requests for one function do not overlap. Accepted replies
 * all pass through readAccepted, which also stores the token that the next envelope is built with.
 * The InTurn routes queue for a busy name; the others refuse it.
 */
#include "core/base/network/agent.h"

#include "core/base/network/call_context.h"
#include "core/base/network/http_client.h"
#include "core/base/network/reply_reading.h"
#include "core/base/network/service_endpoint.h"
#include "core/base/network/service_envelope.h"
#include "core/base/utils/debug_line.h"
#include "core/base/utils/logger.h"
#include "core/base/utils/secret_mask.h"

#include <QCoroTask>
#include <QPointer>
#include <coroutine>
#include <memory>

namespace {

const char* const kContentType = "application/x-www-form-urlencoded; charset=utf-8";

// The common shape of every error handed to callers; the member names stay the same whatever the
// service's own spelling is.
Json errorOutcome(const Json& no, const Json& message) { return Json{{"errno", no}, {"errmsg", message}}; }

// Masks the text once and uses the masked form for both the log and the caller. It touches no
// Agent member, so coroutines may still call it after the agent has gone.
Json failureOutcome(const QString& failure) {
    const QString masked = maskSecrets(failure);
    logger().error({"Agent.asyncCall(", masked, ")"});
    return errorOutcome(-1, masked.toStdString());
}

QString textOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Resumes the awaiting coroutine at the sender's next `signal`, or when
// the sender goes; at once when `ready`. QCoro's signal awaiter would do,
// but clang 14 cannot compile a coroutine awaiting it under the fuzzers'
// sanitizers ("Cannot represent a difference across sections").
template <class Sender, class Signal>
struct NextSignal {
    Sender* sender;
    Signal signal;
    bool ready = false;
    // A signal that fired before the wait began will not come again, so the caller passes ready to
    // skip the suspension.
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        // The connection handles are shared because the slot has to capture them before the
        // connections exist.
        auto fired = std::make_shared<QMetaObject::Connection>();
        auto gone = std::make_shared<QMetaObject::Connection>();
        // Whichever signal comes first cuts both connections before resuming. Otherwise the second
        // one could resume a coroutine that has already moved on or finished.
        const auto resume = [waiting, fired, gone] {
            QObject::disconnect(*fired);
            QObject::disconnect(*gone);
            waiting.resume();
        };
        *fired = QObject::connect(sender, signal, sender, resume);
        *gone = QObject::connect(sender, &QObject::destroyed, resume);
    }
    void await_resume() const noexcept {}
};
// Spelled out for clang 14, which deduces no aggregate's arguments.
template <class Sender, class Signal>
NextSignal(Sender*, Signal) -> NextSignal<Sender, Signal>;
template <class Sender, class Signal>
NextSignal(Sender*, Signal, bool) -> NextSignal<Sender, Signal>;

// Qt's own default (QNetworkRequest::DefaultTransferTimeoutConstant).
constexpr int kDefaultTransferTimeoutMs = 30000;

}  // namespace

Agent& agent() {
    // Lives for the whole run; never destroyed, so no request outlives it.
    static Agent* const instance = new Agent;
    return *instance;
}

Agent::Agent(QObject* parent)
    : QObject(parent),
      _transferTimeout(kDefaultTransferTimeoutMs) {
    // The choice holds a usable endpoint even when the environment's value is refused; the log
    // then gives the reason and the endpoint taken instead.
    const EndpointChoice choice = endpointFromEnvironment();
    _endpoint = choice.endpoint;
    if (!choice.ignoredBecause.isEmpty())
        logger().error({"MANAGER_SERVICE_ENDPOINT ignored:", choice.ignoredBecause, "endPoint:", _endpoint.toString()});
}

Agent::~Agent() = default;

// Only the logged copy of the parameters is masked; send gets the original.
void Agent::logRequest(const QString& func, const Json& param) const {
    logger().debug({"endPoint:", _endpoint.toString(), "func:", func, "param:", LogValue::fromJson(maskSecrets(param))});
}

// Claims the name first and frees it if building the body or the client throws, so a request that
// never started does not block later ones. Callers must check _inFlight or wait their turn
// beforehand, as send itself does not refuse a busy name.
HttpTransfer* Agent::send(const QString& func, const Json& param) {
    _inFlight.insert(func);
    QByteArray body;
    try {
        body = requestBody(requestEnvelope(func, param, _token));
        if (!_network) {
            QString why;
            // The client is created at the first request and reused. After a failure _network
            // stays null, so the next request tries again.
            _network = makeHttpClient(this, why);
            if (!_network) throw ReplyFailure(why.toStdString());
        }
    } catch (...) {
        freeName(func);
        throw;
    }
    // A stalled request must end as a failure, or its name would stay in
    // flight and refuse that function for the rest of the run.
    const HttpRequest request{_endpoint, {{"Content-Type", kContentType}}, _transferTimeout};
    return _network->post(request, body, this);
}

// The callback runs only for an accepted reply. A busy name, a failure to send, a transport error
// or a refused status ends without calling it, so callers cannot count on being told.
void Agent::call(const QString& func, const Json& param, const QObject* context, Callback callback) {
    logRequest(func, param);
    if (_inFlight.contains(func)) return;
    HttpTransfer* reply = nullptr;
    try {
        reply = send(func, param);
    } catch (const std::exception& e) {
        plainLine(textOf(e));
        return;
    }
    // The guard is taken now: a context destroyed while the request waits
    // leaves it null, whereas a null context never had an owner to lose.
    const bool owned = context != nullptr;
    // The callback's own lifetime, which ends with the reply's.
    std::shared_ptr<void> held;
    if (auto* waiting = dynamic_cast<CallContext*>(const_cast<QObject*>(context))) held = waiting->holdWhileCalled();
    // With the agent as receiver, the connection ends with it. The context is only watched through
    // the guard, so the reply is still processed after its owner has gone.
    connect(reply, &HttpTransfer::finished, this,
            [this, reply, func, owned, guard = QPointer<const QObject>(context), held = std::move(held),
             callback = std::move(callback)] {
                onCallFinished(reply, func, callback, owned && !guard);
            });
}

void Agent::onCallFinished(HttpTransfer* reply, const QString& func, const Callback& callback, bool contextGone) {
    reply->deleteLater();
    // Freed before anything can throw and before the callback runs, so the callback may call the
    // same function again.
    freeName(func);
    try {
        throwOnTransportFailure(*reply);
        const ReplyBody body = readReplyBody(*reply);
        logger().debug({"Response:", "\n", "statusCode:", body.statusCode, "\n", "headers:", headersLogValue(*reply), "\n",
                        "body:", maskSecrets(body.text)});
        const Json decoded = parseReplyBody(body.text);
        logger().dump("res", LogValue::fromJson(maskSecrets(decoded)));
        const std::optional<Json> outcome = readAccepted(func, decoded);
        // The context is checked only after readAccepted, so a reply whose owner has gone still
        // renews the token.
        if (!outcome || contextGone) return;
        // Exceptions from the callback are caught below too and logged like a failed reply.
        if (callback) callback(func, *outcome);
    } catch (const std::exception& e) {
        plainLine(textOf(e));
    } catch (...) {
        plainLine(QStringLiteral("%1: unknown failure").arg(func));
    }
}

// Sends one request and returns either the decoded reply or a failure text. The parameters are
// taken by value because the coroutine outlives the caller's arguments.
QCoro::Task<Agent::Exchange> Agent::exchange(QString func, Json param) {
    HttpTransfer* reply = nullptr;
    QString failure;
    try {
        reply = send(func, param);
    } catch (const std::exception& e) {
        failure = textOf(e);
    }
    if (!reply) co_return Exchange{std::nullopt, failure};

    // Both objects can be destroyed during the wait, so they are watched from outside the
    // suspension.
    const QPointer<Agent> self(this);
    const QPointer<HttpTransfer> guard(reply);
    co_await NextSignal{reply, &HttpTransfer::finished, reply->isFinished()};
    // Must come before any use of a member, including freeName in the next branch.
    if (!self) co_return Exchange{std::nullopt, QStringLiteral("%1: the service client was closed").arg(func)};
    // The transfer was deleted without being read here, so only the name remains to be given back.
    if (!guard) {
        freeName(func);
        co_return Exchange{std::nullopt, QStringLiteral("%1: the request was dropped").arg(func)};
    }

    reply->deleteLater();
    freeName(func);
    try {
        throwOnTransportFailure(*reply);
        const ReplyBody body = readReplyBody(*reply);
        Json decoded = parseReplyBody(body.text);
        logger().dump("Response:", LogValue::fromJson(maskSecrets(decoded)));
        co_return Exchange{std::move(decoded), QString()};
    } catch (const std::exception& e) {
        failure = textOf(e);
    } catch (...) {
        failure = QStringLiteral("%1: unknown failure").arg(func);
    }
    co_return Exchange{std::nullopt, failure};
}

// Always ends in a JSON value: the entry's data, or an object with errno and errmsg. Failures on
// the client's side have errno -1.
QCoro::Task<Json> Agent::asyncCall(QString func, Json param) {
    logRequest(func, param);
    // Nothing suspends between this check and the claim in send, since a QCoro task starts running
    // at once. Two callers therefore cannot both pass it for one name.
    if (_inFlight.contains(func)) co_return errorOutcome(-1, "func already called");
    const Exchange got = co_await exchange(func, std::move(param));
    if (!got.reply) co_return failureOutcome(got.failure);
    QString failure;
    try {
        co_return _processResponse(func, *got.reply);
    } catch (const std::exception& e) {
        failure = textOf(e);
    }
    co_return failureOutcome(failure);
}

// Waits until the name is free and this ticket is first in its queue. Callers must send without
// suspending in between, or another call could take the name.
QCoro::Task<bool> Agent::waitTurn(QString func) {
    const quint64 ticket = ++_lastTicket;
    _waiting[func].push_back(ticket);
    const QPointer<Agent> self(this);
    // nameFreed wakes the waiters of every name, so each checks its own condition again. With
    // tickets 4 and 5 queued, 5 goes back to waiting until 4 has left the queue and its request
    // has ended. A plain call may also have taken the name meanwhile.
    while (_inFlight.contains(func) || _waiting[func].front() != ticket) {
        co_await NextSignal{this, &Agent::nameFreed};
        if (!self) co_return false;
    }
    // Looked up again after the last wait, because the container may have changed while this
    // coroutine was suspended.
    std::deque<quint64>& queue = _waiting[func];
    queue.pop_front();
    // An empty queue is removed so that freeName can tell from the key alone whether anyone waits.
    if (queue.empty()) _waiting.remove(func);
    co_return true;
}

QCoro::Task<Json> Agent::asyncCallInTurn(QString func, Json param) {
    const QPointer<Agent> self(this);
    if (!co_await waitTurn(func) || !self)
        co_return failureOutcome(QStringLiteral("%1: the service client was closed").arg(func));
    // The call takes the name before it first waits; one that fails at once
    // frees it again, which lets the next in line go.
    co_return co_await asyncCall(std::move(func), std::move(param));
}

// Like asyncCallInTurn, but keeps refusal and failure apart from data: both give nullopt, while an
// errno object inside an accepted envelope is still returned as an outcome.
QCoro::Task<std::optional<Json>> Agent::acceptedCallInTurn(QString func, Json param) {
    const QPointer<Agent> self(this);
    if (!co_await waitTurn(func) || !self) co_return std::nullopt;
    logRequest(func, param);
    const Exchange got = co_await exchange(func, std::move(param));
    if (!got.reply) {
        failureOutcome(got.failure);  // logged only
        co_return std::nullopt;
    }
    QString failure;
    try {
        co_return readAccepted(func, *got.reply);
    } catch (const std::exception& e) {
        failure = textOf(e);
    }
    failureOutcome(failure);
    co_return std::nullopt;
}

// Every path that claimed the name must end here, or the function stays refused and its queue
// never moves.
void Agent::freeName(const QString& func) {
    _inFlight.remove(func);
    if (!_waiting.contains(func)) return;
    // Queued, so that the caller of the call that ends reads its outcome
    // before the next one of that name is sent.
    QMetaObject::invokeMethod(this, [this, func] { emit nameFreed(func); }, Qt::QueuedConnection);
}

// Turns a refused envelope into an error object: status 401 with message "x" gives errno 401 and
// errmsg "x". A missing member becomes null.
Json Agent::_processResponse(const QString& func, const Json& reply) {
    if (std::optional<Json> outcome = readAccepted(func, reply)) return std::move(*outcome);
    const auto status = reply.find("status");
    const auto message = reply.find("message");
    return errorOutcome(status == reply.end() ? Json() : *status, message == reply.end() ? Json() : *message);
}

// Returns nullopt for a status other than 200 and throws when an accepted envelope is malformed.
// Otherwise the result holds a value, which may itself be JSON null.
std::optional<Json> Agent::readAccepted(const QString& func, const Json& reply) {
    if (!reply.is_object()) throw ReplyFailure("the reply is not a JSON object");
    const auto status = reply.find("status");
    // Only the number 200 accepts the envelope; the text "200" does not.
    if (status == reply.end() || !status->is_number() || *status != 200) return std::nullopt;

    // Every accepted reply replaces the token, also when its entry is unreadable.
    const auto token = reply.find("token");
    // The token is handled before the data is examined, so a reply that fails further down has
    // already changed it. A missing or null token clears the stored one.
    if (token == reply.end() || token->is_null())
        _token.reset();
    else if (token->is_string())
        _token = QString::fromStdString(token->get_ref<const std::string&>());
    else
        throw ReplyFailure("the reply's \"token\" is not text");

    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) throw ReplyFailure("the reply has no \"data\" object");
    const auto entry = data->find(func.toStdString());
    if (entry == data->end()) throw ReplyFailure("the reply has no entry for " + func.toStdString());
    if (!entry->is_object()) throw ReplyFailure("the reply's entry for " + func.toStdString() + " is not an object");

    // The presence of errno decides, not its value, so an errno of 0 also gives an error object.
    // The entry's "errMsg" is passed on as "errmsg".
    if (const auto no = entry->find("errno"); no != entry->end()) {
        const auto text = entry->find("errMsg");
        return errorOutcome(*no, text == entry->end() ? Json() : *text);
    }
    const auto result = entry->find("data");
    // An entry without data still counts as accepted and yields JSON null, which callers can tell
    // from nullopt.
    return result == entry->end() ? Json() : *result;
}
