#pragma once
// A small HTTP service on loopback that answers the function-call envelope
// of the client from fixture files (fixtures/<func>.json, each holding the
// function's entry: {"data": ...} or {"errno": ..., "errMsg": ...}), with
// handlers for the functions that keep state, scripted one-off replies, a
// record of every request, and files served under /files/.
//
// Control interface (for tests in other processes), all on the same port:
//   POST /__double/script   body {"func": name, "status"?: int, "httpStatus"?: int,
//                           "entry"?: entry, "envelope"?: whole reply, "raw"?: text,
//                           "contentType"?: text, "delayMs"?: int, "omitToken"?: bool,
//                           "token"?: text, "closeWithoutReply"?: bool}
//   GET  /__double/requests the requests received so far, as a JSON list
//   POST /__double/reset    forget scripts, requests and state
//   POST /__double/files    body {"name": file, "failTimes"?: int, "httpStatus"?: int,
//                           "delayMs"?: int, "chunkBytes"?: int, "chunkIntervalMs"?: int,
//                           "wholeOnResume"?: bool}
//                           how /files/<name> answers from now on (see FileScript)

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace double_json {
using Json = nlohmann::ordered_json;
}

class ServiceDouble : public QObject {
    Q_OBJECT
public:
    using Json = double_json::Json;

    // The state the stateful handlers share for one run of the double.
    struct Session {
        std::string token;  // empty: no session
        Json state = Json::object();
    };
    // Returns the function's entry.
    using Handler = std::function<Json(const Json& param, Session& session)>;

    struct Scripted {
        int httpStatus = 200;
        std::optional<int> status;          // envelope "status" (200 when unset)
        std::optional<std::string> message; // envelope "message"
        std::optional<Json> entry;          // the function's entry
        std::optional<Json> envelope;       // the whole reply, as given
        std::optional<QByteArray> raw;      // the body, as given
        QByteArray contentType = "application/json; charset=utf-8";
        int delayMs = 0;
        // Leave "token" out of the reply.
        bool omitToken = false;
        // Hand out this token from now on (the session takes it).
        std::optional<std::string> token;
        // Close the connection instead of answering (after `delayMs`), as a
        // service that restarts or a proxy that drops an idle connection
        // does: the call is received and its handler runs, but no byte of a
        // reply goes back.
        bool closeWithoutReply = false;
    };

    // How /files/<name> answers: the first `failTimes` requests get
    // `httpStatus` (the file itself after that); every answer waits
    // `delayMs`; with `chunkBytes` the body goes out in pieces of that size,
    // `chunkIntervalMs` apart. With `wholeOnResume` a resumed request
    // ("Range") gets the whole file again, as from a server that cannot
    // resume.
    struct FileScript {
        int failTimes = 0;
        int httpStatus = 500;
        int delayMs = 0;
        int chunkBytes = 0;
        int chunkIntervalMs = 0;
        bool wholeOnResume = false;
    };

    struct Received {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;  // lower-case names
        QByteArray body;
        // The envelope as a form decoder at the service reads it.
        Json envelope;
        std::string func;
        Json param;
        std::optional<std::string> token;
    };

    // The folder of this source tree with the fixtures and the served files.
    static QString defaultDataDir();

    explicit ServiceDouble(QObject* parent = nullptr, QString dataDir = defaultDataDir());
    ~ServiceDouble() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString endpoint() const;
    QString fileUrl(const QString& name) const;

    void setHandler(const std::string& func, Handler handler);
    void script(const std::string& func, Scripted reply);
    void scriptFile(const QString& name, FileScript script);
    // The requests for /files/ received so far (not in `requests`).
    const QList<Received>& fileRequests() const { return _fileRequests; }
    const QList<Received>& requests() const { return _requests; }
    QList<Received> requestsFor(const std::string& func) const;
    void reset();
    Session& session() { return _session; }

    // The fixture entry of a function, or none.
    std::optional<Json> fixture(const std::string& func) const;

private:
    struct Connection;
    void onNewConnection();
    void handle(Connection* c);
    QByteArray answerService(Received& request, int& httpStatus, QByteArray& contentType, int& delayMs,
                             bool& closeWithoutReply);
    QByteArray answerControl(const Received& request, int& httpStatus);
    static Scripted scriptedFrom(const Json& spec);
    void installHandlers();
    QByteArray answerFile(const Received& request, int& httpStatus, QByteArray& contentType,
                          QByteArray& extraHeaders, int& delayMs, int& chunkBytes, int& chunkIntervalMs);

    QTcpServer _server;
    QString _dataDir;
    std::map<std::string, Handler> _handlers;
    std::map<std::string, std::deque<Scripted>> _scripts;
    QList<Received> _requests;
    QList<Received> _fileRequests;
    QHash<QString, FileScript> _fileScripts;
    Session _session;
};

// Registers the stateful handlers of one area; each handlers/*.cpp file
// defines one and lists itself in handlers/handlers.cpp.
using HandlerInstaller = void (*)(ServiceDouble&);
