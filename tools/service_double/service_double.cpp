/*
 * Answers HTTP requests on loopback with fixture, handler or scripted replies and records the
 * service and file requests. Bytes collect in a per-socket buffer until handle() can cut out a
 * complete request; the path then selects the control interface, the served files or the
 * function-call service. The answering methods return a body and set status, delay and chunking
 * through reference parameters, while handle() does the sending. Scripts, records and the session
 * are shared by all connections, so what one client scripts shapes what another receives, until
 * reset() clears them. listen() must succeed before endpoint() and fileUrl() give usable
 * addresses.
 */
#include "service_double.h"

#include "form_decoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <memory>

using Json = ServiceDouble::Json;

void installAllHandlers(ServiceDouble& double_);  // handlers/handlers.cpp

// Allocated per socket in onNewConnection() and deleted when that socket is destroyed. The buffer
// keeps an incomplete request between readyRead signals.
struct ServiceDouble::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
};

ServiceDouble::ServiceDouble(QObject* parent, QString dataDir) : QObject(parent), _dataDir(std::move(dataDir)) {
    connect(&_server, &QTcpServer::newConnection, this, &ServiceDouble::onNewConnection);
    installHandlers();
}

ServiceDouble::~ServiceDouble() = default;

// Returns false when the port cannot be bound. With port 0 the system chooses, and port() reports
// the choice.
bool ServiceDouble::listen(quint16 port) { return _server.listen(QHostAddress::LocalHost, port); }
quint16 ServiceDouble::port() const { return _server.serverPort(); }
QString ServiceDouble::endpoint() const {
    return QStringLiteral("http://127.0.0.1:%1/quorvelmanager/f.php").arg(port());
}
QString ServiceDouble::fileUrl(const QString& name) const {
    // The name goes in with the last arg(): its escapes, such as the %20 in "a%20b.txt", would
    // look like place markers to a later arg(). answerFile() undoes the encoding.
    return QStringLiteral("http://127.0.0.1:%1/files/%2").arg(port()).arg(QString::fromUtf8(QUrl::toPercentEncoding(name)));
}

void ServiceDouble::installHandlers() { installAllHandlers(*this); }

void ServiceDouble::setHandler(const std::string& func, Handler handler) { _handlers[func] = std::move(handler); }
// Replies for one function queue up, and answerService() uses them in the order they were added,
// one per request.
void ServiceDouble::script(const std::string& func, Scripted reply) { _scripts[func].push_back(std::move(reply)); }

QList<ServiceDouble::Received> ServiceDouble::requestsFor(const std::string& func) const {
    QList<Received> out;
    for (const auto& r : _requests)
        if (r.func == func) out.append(r);
    return out;
}

void ServiceDouble::scriptFile(const QString& name, FileScript script) { _fileScripts.insert(name, script); }

// Handlers stay installed, since only the constructor installs them; their shared state starts
// again from an empty object and no token.
void ServiceDouble::reset() {
    _scripts.clear();
    _requests.clear();
    _fileScripts.clear();
    _fileRequests.clear();
    _session = Session{};
}

// Reads the disk on every call, so an edited fixture takes effect without a restart. A missing
// file and malformed JSON both give nullopt.
std::optional<Json> ServiceDouble::fixture(const std::string& func) const {
    QFile file(QDir(_dataDir).filePath(QStringLiteral("fixtures/%1.json").arg(QString::fromStdString(func))));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    Json entry = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (entry.is_discarded()) return std::nullopt;
    return entry;
}

void ServiceDouble::onNewConnection() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        auto* c = new Connection{socket, {}};
        connect(socket, &QTcpSocket::readyRead, this, [this, c] {
            if (!c->socket) return;
            c->buffer += c->socket->readAll();
            handle(c);
        });
        // deleteLater waits for the event loop, so a disconnect raised while handle() is running
        // does not free the socket or its Connection under it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [c] { delete c; });
    }
}

namespace {
QByteArray statusText(int code) {
    switch (code) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}

// Loops because one read may hold several requests, or only part of one. An incomplete request
// stays in the buffer and is parsed again from its start when more bytes arrive.
void ServiceDouble::handle(Connection* c) {
    for (;;) {
        const qsizetype headerEnd = c->buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const QList<QByteArray> lines = c->buffer.left(headerEnd).split('\n');
        Received request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With headerEnd 100 and a length of 20, the request
        // is complete at 124 bytes.
        if (c->buffer.size() < headerEnd + 4 + length) return;
        request.body = c->buffer.mid(headerEnd + 4, length);
        // Drops just this request, leaving the start of a following one for the next pass.
        c->buffer.remove(0, headerEnd + 4 + length);

        int httpStatus = 200;
        int delayMs = 0;
        QByteArray contentType = "application/json; charset=utf-8";
        QByteArray extraHeaders;
        int chunkBytes = 0;
        int chunkIntervalMs = 0;
        bool closeWithoutReply = false;
        QByteArray body;
        const QByteArray path = request.path.split('?').value(0);
        if (path.startsWith("/__double/")) {
            body = answerControl(request, httpStatus);
        } else if (path.startsWith("/files/")) {
            body = answerFile(request, httpStatus, contentType, extraHeaders, delayMs, chunkBytes, chunkIntervalMs);
        } else {
            body = answerService(request, httpStatus, contentType, delayMs, closeWithoutReply);
        }
        if (closeWithoutReply) {
            // The socket may be gone when a delayed callback runs; the QPointer then reads null,
            // where a plain pointer would dangle.
            QPointer<QTcpSocket> socket = c->socket;
            const auto hangUp = [socket] {
                if (socket) socket->disconnectFromHost();
            };
            if (delayMs > 0)
                QTimer::singleShot(delayMs, this, hangUp);
            else
                hangUp();
            return;
        }

        QByteArray response = "HTTP/1.1 " + QByteArray::number(httpStatus) + ' ' + statusText(httpStatus) + "\r\n";
        if (!contentType.isEmpty()) response += "Content-Type: " + contentType + "\r\n";
        response += extraHeaders;
        // Content-Length is the full body size even when the body goes out in pieces. The pieces
        // are separate writes, not HTTP chunked encoding, so the client knows the total from the
        // start.
        response += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n";
        QPointer<QTcpSocket> socket = c->socket;
        std::function<void()> send;
        if (chunkBytes > 0) {
            // Headers first, then the body piece by piece.
            auto pieces = std::make_shared<std::deque<QByteArray>>();
            pieces->push_back(response);
            // A 10-byte body with chunkBytes 4 gives pieces of 4, 4 and 2 behind the headers. At
            // an interval of 100 ms they leave at about 100, 200 and 300 ms, and a last tick finds
            // the queue empty.
            for (qsizetype at = 0; at < body.size(); at += chunkBytes) pieces->push_back(body.mid(at, chunkBytes));
            auto next = std::make_shared<std::function<void()>>();
            *next = [this, socket, pieces, next, chunkIntervalMs] {
                if (!socket || pieces->empty()) {
                    *next = nullptr;  // breaks the self-reference
                    // Clearing the function destroys this closure's captures, so none of them may
                    // be used after it.
                    return;
                }
                socket->write(pieces->front());
                pieces->pop_front();
                // The timer holds its own reference to next, which keeps the function alive
                // between pieces.
                QTimer::singleShot(chunkIntervalMs, this, [next] {
                    if (*next) (*next)();
                });
            };
            send = [next] { (*next)(); };
        } else {
            response += body;
            send = [socket, response] {
                if (socket) socket->write(response);
            };
        }
        if (delayMs > 0)
            QTimer::singleShot(delayMs, this, send);
        else
            send();
    }
}

QByteArray ServiceDouble::answerFile(const Received& request, int& httpStatus, QByteArray& contentType,
                                     QByteArray& extraHeaders, int& delayMs, int& chunkBytes, int& chunkIntervalMs) {
    _fileRequests.append(request);
    const QByteArray path = request.path.split('?').value(0);
    // Skips the 7 characters of "/files/" and decodes the rest.
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(path.mid(7)));
    const QString dir = QDir(_dataDir).filePath(QStringLiteral("files"));
    QFile f(QDir(dir).filePath(QFileInfo(name).fileName()));
    // Only the last path component is opened, inside the files folder, and a name containing ".."
    // is refused. This check precedes the script lookup, so a file that does not exist gets 404
    // without using up a scripted failure.
    if (name.contains(QLatin1String("..")) || !f.open(QIODevice::ReadOnly)) {
        httpStatus = 404;
        contentType = "text/plain";
        return "not found";
    }
    bool resumes = true;
    if (auto it = _fileScripts.find(name); it != _fileScripts.end()) {
        resumes = !it->wholeOnResume;
        // Set before the failure check, so scripted failures are delayed and chunked like the file
        // itself.
        delayMs = it->delayMs;
        chunkBytes = it->chunkBytes;
        chunkIntervalMs = it->chunkIntervalMs;
        if (it->failTimes > 0) {
            // Counts down in the stored script, across requests and connections: with failTimes 2,
            // two requests fail and the third gets the file.
            --it->failTimes;
            httpStatus = it->httpStatus;
            contentType = "text/plain";
            return "scripted failure";
        }
    }
    QByteArray body = f.readAll();
    contentType = "application/octet-stream";
    // "Range: bytes=N-", the form a resumed download asks with.
    const QByteArray range = request.headers.value("range");
    if (resumes && range.startsWith("bytes=") && range.endsWith('-')) {
        // Takes the digits between "bytes=" and the final dash: "bytes=100-" has 10 characters, so
        // mid(6, 3) yields 100.
        const qint64 from = range.mid(6, range.size() - 7).toLongLong();
        // An offset of 0, unreadable digits (which convert to 0) or an offset at or past the end
        // falls through to the whole file with status 200.
        if (from > 0 && from < body.size()) {
            httpStatus = 206;
            // Built before the body is cut, as it needs the full size: offset 100 of 1000 bytes
            // gives "bytes 100-999/1000" and a 900-byte body.
            extraHeaders = "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(body.size() - 1) +
                           '/' + QByteArray::number(body.size()) + "\r\n";
            body = body.mid(from);
        }
    }
    return body;
}

QByteArray ServiceDouble::answerService(Received& request, int& httpStatus, QByteArray& contentType, int& delayMs,
                                        bool& closeWithoutReply) {
    // Read the body the way the service does: as a form, field "param".
    const QByteArray param = form_decoding::value(request.body, "param");
    // With exceptions off, bad JSON becomes a discarded value, which fails the is_object() checks
    // below.
    request.envelope = Json::parse(param.toStdString(), nullptr, false);
    if (request.envelope.is_object()) {
        const Json& funcs = request.envelope.value("funcs", Json::array());
        // Only the first call in "funcs" is read and answered.
        if (funcs.is_array() && !funcs.empty() && funcs[0].is_object()) {
            request.func = funcs[0].value("func", std::string());
            request.param = funcs[0].value("param", Json::object());
        }
        if (request.envelope.contains("token") && request.envelope["token"].is_string())
            request.token = request.envelope["token"].get<std::string>();
    }
    // Recorded before validation, so tests can also see requests whose envelope did not parse.
    _requests.append(request);

    if (!request.envelope.is_object()) {
        // The error is in the envelope; the HTTP status stays 200.
        return Json({{"status", 400}, {"message", "参数错误"}}).dump().c_str();
    }

    std::optional<Scripted> scripted;
    // A used-up queue stays in the map, hence the check for empty.
    if (auto it = _scripts.find(request.func); it != _scripts.end() && !it->second.empty()) {
        scripted = std::move(it->second.front());
        it->second.pop_front();
    }

    Json entry;
    // The entry comes from the script, else the handler, else the fixture, else an error entry. A
    // script without an entry still runs the handler, so session state changes even if the reply
    // is then replaced or withheld.
    if (scripted && scripted->entry) {
        entry = *scripted->entry;
    } else if (auto h = _handlers.find(request.func); h != _handlers.end()) {
        entry = h->second(request.param, _session);
    } else if (auto f = fixture(request.func)) {
        entry = *f;
    } else {
        entry = Json{{"errno", 404}, {"errMsg", "未知的接口：" + request.func}};
    }

    // Placed after the handler so the scripted token wins over one the handler set, and before the
    // reply is built so this reply already carries it.
    if (scripted && scripted->token) _session.token = *scripted->token;
    if (scripted) {
        httpStatus = scripted->httpStatus;
        contentType = scripted->contentType;
        delayMs = scripted->delayMs;
        closeWithoutReply = scripted->closeWithoutReply;
        // raw takes precedence over envelope. Both go out as given, so the scripted status,
        // message and omitToken have no effect on them.
        if (scripted->raw) return *scripted->raw;
        if (scripted->envelope) return QByteArray::fromStdString(scripted->envelope->dump());
    }
    Json reply = Json::object();
    reply["status"] = scripted && scripted->status ? *scripted->status : 200;
    reply["message"] = scripted && scripted->message ? *scripted->message : std::string();
    // omitToken affects this reply only; the session keeps its token for later ones.
    if (!_session.token.empty() && !(scripted && scripted->omitToken)) reply["token"] = _session.token;
    reply["data"] = Json::object();
    reply["data"][request.func] = entry;
    return QByteArray::fromStdString(reply.dump());
}

// Control calls are not added to the request records, so polling them does not disturb what a test
// counts.
QByteArray ServiceDouble::answerControl(const Received& request, int& httpStatus) {
    const QByteArray path = request.path;
    if (path == "/__double/reset") {
        reset();
        return "{}";
    }
    if (path == "/__double/requests") {
        Json list = Json::array();
        for (const auto& r : _requests) {
            Json headers = Json::object();
            for (auto it = r.headers.cbegin(); it != r.headers.cend(); ++it)
                headers[it.key().toStdString()] = it.value().toStdString();
            // A discarded envelope is listed as null, because dumping it would not produce valid
            // JSON.
            list.push_back({{"method", r.method.toStdString()}, {"path", r.path.toStdString()},
                            {"headers", headers}, {"body", r.body.toStdString()},
                            {"envelope", r.envelope.is_discarded() ? Json() : r.envelope}});
        }
        return QByteArray::fromStdString(list.dump());
    }
    if (path == "/__double/files") {
        Json spec = Json::parse(request.body.toStdString(), nullptr, false);
        if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string()) {
            httpStatus = 400;
            return "{\"error\":\"name missing\"}";
        }
        FileScript f;
        f.failTimes = spec.value("failTimes", 0);
        f.httpStatus = spec.value("httpStatus", 500);
        f.delayMs = spec.value("delayMs", 0);
        f.chunkBytes = spec.value("chunkBytes", 0);
        f.chunkIntervalMs = spec.value("chunkIntervalMs", 0);
        f.wholeOnResume = spec.value("wholeOnResume", false);
        // Replaces any earlier script for the name, so the failure count starts anew; a body with
        // just "name" restores plain serving.
        scriptFile(QString::fromStdString(spec["name"].get<std::string>()), f);
        return "{}";
    }
    if (path == "/__double/script") {
        Json spec = Json::parse(request.body.toStdString(), nullptr, false);
        if (!spec.is_object() || !spec.contains("func") || !spec["func"].is_string()) {
            httpStatus = 400;
            return "{\"error\":\"func missing\"}";
        }
        // A malformed script is the test's mistake: answer 400, never end the double.
        try {
            // scriptedFrom() throws on a wrong type, such as "status": "200" as text. That happens
            // before script() is entered, so the queue is unchanged.
            script(spec["func"].get<std::string>(), scriptedFrom(spec));
        } catch (const std::exception& e) {
            httpStatus = 400;
            return QByteArray::fromStdString(Json{{"error", e.what()}}.dump());
        }
        return "{}";
    }
    httpStatus = 404;
    return "{}";
}

// Keys that are absent leave their optionals unset, which lets answerService() tell "not scripted"
// from a given value and fall back to its defaults.
ServiceDouble::Scripted ServiceDouble::scriptedFrom(const Json& spec) {
    Scripted s;
    s.httpStatus = spec.value("httpStatus", 200);
    if (spec.contains("status")) s.status = spec["status"].get<int>();
    if (spec.contains("message")) s.message = spec["message"].get<std::string>();
    if (spec.contains("entry")) s.entry = spec["entry"];
    if (spec.contains("envelope")) s.envelope = spec["envelope"];
    if (spec.contains("raw")) s.raw = QByteArray::fromStdString(spec["raw"].get<std::string>());
    if (spec.contains("contentType")) s.contentType = QByteArray::fromStdString(spec["contentType"].get<std::string>());
    s.delayMs = spec.value("delayMs", 0);
    s.omitToken = spec.value("omitToken", false);
    if (spec.contains("token")) s.token = spec["token"].get<std::string>();
    s.closeWithoutReply = spec.value("closeWithoutReply", false);
    return s;
}

std::string newToken() {
    // Unpadded hex, 1 to 16 digits: 255 becomes "ff". Even 0 gives "0", so the result is never the
    // empty string that means no session.
    return QString::number(QRandomGenerator::global()->generate64(), 16).toStdString();
}
