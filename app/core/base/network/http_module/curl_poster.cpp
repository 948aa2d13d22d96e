/*
 * Sends each POST through libcurl on one worker thread and returns the whole reply on the owner's
 * thread. post() records a transfer under a new id, prepares a job and gives it to the worker,
 * whose loop runs it until it completes, stalls or is cancelled. finish() then copies the result
 * into a Reply and queues deliver(), which finds the transfer by id and makes it emit its signals.
 * Cancelling removes the id first, so a reply already queued finds nobody.
 */
#include "core/base/network/http_module/curl_poster.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using Clock = std::chrono::steady_clock;

// Filled on the worker's thread and read on the owner's only after finish() has queued it, so it
// needs no lock.
struct CurlPoster::Reply {
    CURLcode code = CURLE_OK;
    long status = 0;  // none arrived
    HttpHeaders headers;
    qint64 contentLength = -1;
    QByteArray body;
    QString error;
};

// The poster's thread: one libcurl multi handle drives every request under way.
struct CurlPoster::Worker {
    // One request: its easy handle and what it reads.
    struct Job {
        quint64 id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        QByteArray body;  // libcurl sends it from here, uncopied
        std::chrono::milliseconds idleLimit{0};
        // The maximum means no limit: with an idleLimit of 0 heard() never changes it, and
        // endStalled() never picks the job.
        Clock::time_point deadline = Clock::time_point::max();
        char error[CURL_ERROR_SIZE] = {};
        // Shared, because the queued delivery still needs it after drop() has destroyed the job.
        std::shared_ptr<Reply> reply = std::make_shared<Reply>();

        // A job that was added to the multi handle must be removed from it before this runs. The
        // easy handle goes before the header list it refers to.
        ~Job() {
            curl_easy_cleanup(easy);
            curl_slist_free_all(headers);
        }
        // Something arrived: the idle limit counts from now.
        void heard() {
            if (idleLimit.count() > 0) deadline = Clock::now() + idleLimit;
        }
        // Only resets the idle limit, since finish() reads the headers from the handle. Returning
        // fewer bytes than were offered would make libcurl fail the transfer.
        static size_t onHeader(char*, size_t size, size_t count, void* job) {
            static_cast<Job*>(job)->heard();
            return size * count;
        }
        static size_t onBody(char* data, size_t size, size_t count, void* job) {
            auto* j = static_cast<Job*>(job);
            j->heard();
            j->reply->body.append(data, qsizetype(size * count));
            return size * count;
        }
    };

    // The thread starts in the constructor's body, when the members run() uses are already
    // initialised.
    Worker(CurlPoster* poster, QObject* owner) : _poster(poster), _owner(owner), _multi(curl_multi_init()) {
        _thread = std::thread([this] { run(); });
    }
    // Once join() returns, this thread may touch _running. Handles leave the multi handle before
    // they are freed, and the multi handle goes last; jobs still in _incoming were never added to
    // it and are freed with the member.
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        curl_multi_wakeup(_multi);
        _thread.join();
        for (auto& [id, job] : _running) curl_multi_remove_handle(_multi, job->easy);
        _running.clear();
        curl_multi_cleanup(_multi);
    }

    void add(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(job));
        }
        // The loop may be asleep in curl_multi_poll() for up to a minute; without this the request
        // would wait that long.
        curl_multi_wakeup(_multi);
    }
    void cancel(quint64 id) {
        {
            std::lock_guard lock(_mutex);
            _cancelled.push_back(id);
        }
        curl_multi_wakeup(_multi);
    }

private:
    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> added;
            std::vector<quint64> cancelled;
            {
                // The lists are swapped out so that libcurl runs without the lock, and add() and
                // cancel() hold up the caller only briefly.
                std::lock_guard lock(_mutex);
                if (_stop) return;
                added.swap(_incoming);
                cancelled.swap(_cancelled);
            }
            for (auto& job : added) {
                // The idle limit starts when the worker takes the job, so connecting counts
                // against it too.
                job->heard();
                curl_multi_add_handle(_multi, job->easy);
                const quint64 id = job->id;
                _running.emplace(id, std::move(job));
            }
            // Cancellations come after additions: a request posted and cancelled between two
            // rounds is then in _running and can be dropped.
            for (const quint64 id : cancelled) drop(id);

            int stillRunning = 0;
            curl_multi_perform(_multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Job* job = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
                // The result is passed by value, because finish() removes the handle and the
                // message is not valid after that.
                finish(*job, message->data.result, QString());
            }
            // endStalled() runs before the wait, so stalled jobs end first and the sleep lasts no
            // longer than the nearest deadline.
            curl_multi_poll(_multi, nullptr, 0, endStalled(), nullptr);
        }
    }

    // Fails the jobs that heard nothing for their idle limit; the
    // milliseconds until the next one would.
    int endStalled() {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::minutes(1);
        // Collected first, because finish() erases from _running and would invalidate the loop's
        // iterator.
        std::vector<Job*> stalled;
        for (const auto& [id, job] : _running) {
            if (job->deadline <= now)
                stalled.push_back(job.get());
            else
                next = std::min(next, job->deadline);
        }
        for (Job* job : stalled)
            finish(*job, CURLE_OPERATION_TIMEDOUT,
                   QStringLiteral("Operation timed out: nothing received for %1 ms").arg(job->idleLimit.count()));
        // Rounded up so that the poll does not wake just before the deadline and spin: 12.3 ms
        // left gives 13. With no deadline within a minute it gives 60000.
        return int(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
    }

    // Everything is read from the easy handle before drop() frees it; job is dangling after that
    // last call.
    void finish(Job& job, CURLcode code, const QString& error) {
        Reply& reply = *job.reply;
        reply.code = code;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &reply.status);
        curl_off_t length = -1;
        curl_easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        reply.contentLength = length;
        // The -1 asks for the last response on the handle, and CURLH_HEADER leaves out trailers
        // and interim 1xx headers.
        for (curl_header* h = nullptr; (h = curl_easy_nextheader(job.easy, CURLH_HEADER, -1, h));)
            reply.headers.append({QByteArray(h->name), QByteArray(h->value)});
        if (code != CURLE_OK) {
            // The caller's own text wins, then libcurl's detailed message, then the general text
            // for the code.
            reply.error = !error.isEmpty() ? error
                          : job.error[0] ? QString::fromUtf8(job.error)
                                         : QString::fromUtf8(curl_easy_strerror(code));
            // libcurl's text leaves out the system's reason ("Connection refused").
            long osError = 0;
            curl_easy_getinfo(job.easy, CURLINFO_OS_ERRNO, &osError);
            if (osError != 0) reply.error += QStringLiteral(" (%1)").arg(qt_error_string(int(osError)));
        }
        CurlPoster* const poster = _poster;
        // Queued, so deliver() runs on the owner's thread; Qt discards the call if the owner is
        // destroyed first.
        QMetaObject::invokeMethod(
            _owner, [poster, id = job.id, r = job.reply] { poster->deliver(id, r); }, Qt::QueuedConnection);
        drop(job.id);
    }

    // An unknown id is normal here: a cancellation can arrive after the job has finished.
    void drop(quint64 id) {
        const auto it = _running.find(id);
        if (it == _running.end()) return;
        curl_multi_remove_handle(_multi, it->second->easy);
        _running.erase(it);
    }

    CurlPoster* const _poster;
    QObject* const _owner;
    CURLM* const _multi;
    // Guards _incoming, _cancelled and _stop, which both threads use.
    std::mutex _mutex;
    std::vector<std::unique_ptr<Job>> _incoming;
    std::vector<quint64> _cancelled;
    bool _stop = false;
    // The poster's thread alone.
    std::map<quint64, std::unique_ptr<Job>> _running;
    std::thread _thread;
};

// Used on the owner's thread only. Until complete() sets the reply, the getters return their empty
// values; there is no partial body to read.
class CurlTransfer : public HttpTransfer {
public:
    CurlTransfer(CurlPoster* poster, quint64 id, QObject* parent) : HttpTransfer(parent), _poster(poster), _id(id) {}
    ~CurlTransfer() override {
        if (_poster && !_finished) _poster->cancel(_id);
    }

    int statusCode() const override { return _reply ? int(_reply->status) : 0; }
    // Returns the first match, ignoring case; later values of a repeated header are found only
    // through rawHeaderPairs().
    QByteArray rawHeader(const QByteArray& name) const override {
        if (_reply)
            for (const auto& [key, value] : _reply->headers)
                if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
    HttpHeaders rawHeaderPairs() const override { return _reply ? _reply->headers : HttpHeaders(); }
    qint64 contentLength() const override { return _reply ? _reply->contentLength : -1; }
    qint64 bytesAvailable() const override { return _reply ? _reply->body.size() : 0; }
    // Takes the body out, so a second call returns nothing and bytesAvailable() drops to 0.
    QByteArray readAll() override { return _reply ? std::exchange(_reply->body, QByteArray()) : QByteArray(); }
    bool isFinished() const override { return _finished; }
    // The order matters: an aborted transfer has no reply either, but must read as Other. With
    // CURLE_OK, status 399 gives None and 400 gives Other.
    Failure failure() const override {
        if (_aborted) return Failure::Other;
        if (!_reply || _reply->code != CURLE_OK) return Failure::NoReply;
        return _reply->status >= 400 ? Failure::Other : Failure::None;
    }
    QString errorString() const override {
        if (_aborted) return QStringLiteral("Operation canceled");
        if (!_reply) return _finished ? QStringLiteral("the network client was closed") : QString();
        if (_reply->code != CURLE_OK) return _reply->error;
        return _reply->status >= 400 ? QStringLiteral("the server replied with HTTP status %1").arg(_reply->status)
                                     : QString();
    }
    void abort() override {
        if (_finished) return;
        if (_poster) _poster->cancel(_id);
        // The state is set before the signal, so a receiver already sees a finished transfer and a
        // nested abort() does nothing.
        _aborted = true;
        _finished = true;
        emit finished();
    }

    // The whole reply is in: its signals in the order of a network reply's.
    void complete(std::shared_ptr<CurlPoster::Reply> reply) {
        _reply = std::move(reply);
        // Set before the first signal, so an abort() from a receiver does not emit finished() a
        // second time.
        _finished = true;
        if (_reply->status > 0) emit metaDataChanged();
        if (!_reply->body.isEmpty()) emit readyRead();
        emit finished();
    }
    // The poster went first.
    void close() {
        // Emits nothing. Clearing the pointer keeps the destructor and abort() from calling a
        // poster that is gone.
        _poster = nullptr;
        _finished = true;
    }

private:
    CurlPoster* _poster;
    const quint64 _id;
    std::shared_ptr<CurlPoster::Reply> _reply;
    bool _finished = false;
    bool _aborted = false;
};

CurlPoster::CurlPoster(QObject* owner) : _owner(owner) {}

CurlPoster::~CurlPoster() {
    // The worker is joined first, so nothing runs on its thread while the remaining transfers are
    // closed.
    _worker.reset();
    for (const QPointer<CurlTransfer>& transfer : std::as_const(_pending))
        if (transfer) transfer->close();
}

HttpTransfer* CurlPoster::post(const HttpRequest& request, const QByteArray& body, QObject* parent) {
    // libcurl 7.84 and later sets itself up safely from any thread.
    static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
    const quint64 id = ++_lastId;
    auto* transfer = new CurlTransfer(this, id, parent);
    // Registered before the job is handed over, so the reply finds its transfer.
    _pending.insert(id, transfer);

    auto job = std::make_unique<Worker::Job>();
    job->id = id;
    job->easy = setUp == CURLE_OK ? curl_easy_init() : nullptr;
    if (!job->easy) {
        auto failed = std::make_shared<Reply>();
        failed->code = setUp == CURLE_OK ? CURLE_FAILED_INIT : setUp;
        failed->error = QStringLiteral("the HTTP library cannot be set up");
        // Even this failure is queued: finished() comes after post() has returned and the caller
        // could connect to it.
        QMetaObject::invokeMethod(_owner, [this, id, failed] { deliver(id, failed); }, Qt::QueuedConnection);
        return transfer;
    }
    job->body = body;
    job->idleLimit = std::chrono::milliseconds(request.transferTimeoutMs);
    // libcurl copies each line, so the temporary string may go.
    for (const auto& [name, value] : request.headers)
        job->headers = curl_slist_append(job->headers, (name + ": " + value).constData());
    // Sent at once, as Qt Network sends a body: no wait for a "100 Continue".
    job->headers = curl_slist_append(job->headers, "Expect:");

    CURL* const e = job->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.toEncoded().constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, job->body.constData());
    // The explicit size lets a body containing zero bytes go out whole; libcurl would otherwise
    // measure it as a C string.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job->body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
    // What makes it one request: libcurl resends only on a connection it
    // reused, and HTTP/2 would resend a stream the server refused.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // No proxy from the environment, as Qt Network's default has none.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    // Compressed replies are taken and unpacked, as Qt Network does.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps libcurl from using signals, which are unsafe in a program with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // This buffer and the callback pointers below refer into the job. Moving the unique_ptr leaves
    // the job at the same address, so they stay valid.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->error);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::Job::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, job.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::Job::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    // Lets run() get from a finished easy handle back to its job.
    curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());

    if (!_worker) _worker = std::make_unique<Worker>(this, _owner);
    // The job now belongs to the worker's thread and must not be touched here.
    _worker->add(std::move(job));
    return transfer;
}

void CurlPoster::deliver(quint64 id, const std::shared_ptr<Reply>& reply) {
    // Null when the request was cancelled or its transfer deleted; the reply is then dropped.
    const QPointer<CurlTransfer> transfer = _pending.take(id);
    if (transfer) transfer->complete(reply);
}

void CurlPoster::cancel(quint64 id) {
    _pending.remove(id);
    // There is no worker yet if the only posts so far failed during set-up.
    if (_worker) _worker->cancel(id);
}
