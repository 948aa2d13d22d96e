#include "print_channel.h"

#include "platform/standard_codec.h"
#include "print/print_channel_handler.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <iostream>

namespace {

QByteArray encoded(const MethodReply& answer) {
    const EncodableBytes bytes = standard_codec::encodeReply(answer);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Whether the call in `data` holds at most `cap` values, counting every
// item of its lists and maps: read as the codec writes them
// (platform/standard_codec.h), without decoding or holding anything, and
// only as far as the cap. What the walk cannot read is left to the codec,
// which refuses it.
bool withinItems(const uint8_t* data, size_t size, uint64_t cap) {
    const uint8_t* const end = data + size;
    const uint8_t* p = data;
    auto left = [&] { return size_t(end - p); };
    auto sizeOf = [&](uint64_t& n) {
        if (left() < 1) return false;
        const uint8_t b = *p++;
        size_t extra = b < 254 ? 0 : b == 254 ? 2 : 4;
        if (left() < extra) return false;
        n = b < 254 ? b : 0;
        for (size_t i = 0; i < extra; ++i) n |= uint64_t(p[i]) << (8 * i);
        p += extra;
        return true;
    };
    uint64_t pending = 2;  // the method's name and the arguments
    uint64_t items = 0;
    while (pending > 0) {
        if (++items > cap) return false;
        --pending;
        if (left() < 1) return true;
        uint64_t n = 0;
        switch (*p++) {
        case 0: case 1: case 2: break;
        case 3: p += std::min<size_t>(4, left()); break;
        case 4: case 6: p += std::min<size_t>(8, left()); break;
        case 7: case 8:
            if (!sizeOf(n) || n > left()) return true;
            p += n;
            break;
        case 12:
            if (!sizeOf(n)) return true;
            pending += n;
            break;
        case 13:
            if (!sizeOf(n)) return true;
            pending += 2 * n;
            break;
        default: return true;
        }
    }
    return true;
}

// One spool thread for every window: jobs reach the printers in the order
// they were sent.
QThreadPool& spoolThread() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

}

struct PrintChannel::Pending {
    std::map<quint64, BinaryMessenger::Reply> replies;
    quint64 next = 0;
};

PrintChannel::PrintChannel(BinaryMessenger* messenger, std::shared_ptr<PrintBackend> backend)
    : PrintChannel(messenger, [backend = std::move(backend)](std::string&) { return backend; }) {}

PrintChannel::PrintChannel(BinaryMessenger* messenger, BackendSource source)
    : _messenger(messenger), _source(std::move(source)), _pending(std::make_shared<Pending>()) {
    _messenger->setMessageHandler(kPrintChannelName, [this](const QByteArray& message, BinaryMessenger::Reply reply) {
        handle(message, std::move(reply));
    });
}

PrintChannel::~PrintChannel() {
    _messenger->setMessageHandler(kPrintChannelName, {});
    // The replies belong to the client, which may go with the window: they
    // are dropped here, on the window thread, and never called.
    _pending->replies.clear();
}

void PrintChannel::WaitForSpooledJobs() { spoolThread().waitForDone(); }

PrintBackend* PrintChannel::backend(BinaryMessenger::Reply& reply) {
    if (!_backend) {
        std::string why;
        _backend = _source(why);
        if (!_backend) {
            std::cerr << why << std::endl;
            reply(encoded(MethodReply::error(kUnavailableCode, why)));
            return nullptr;
        }
    }
    return _backend.get();
}

void PrintChannel::handle(const QByteArray& message, BinaryMessenger::Reply reply) {
    // Every decoded value costs tens of bytes and its time on the window
    // thread, however small it is in the message: a list of millions of
    // nulls is refused before it is decoded.
    if (!withinItems(reinterpret_cast<const uint8_t*>(message.constData()), size_t(message.size()), kMaxItems)) {
        reply(encoded(MethodReply::error(kMalformedCallCode, "The call holds too many items")));
        return;
    }
    auto call = standard_codec::decodeMethodCall(reinterpret_cast<const uint8_t*>(message.constData()),
                                                 static_cast<size_t>(message.size()),
                                                 standard_codec::ByteLists::Viewed);
    if (!call) {
        reply(encoded(MethodReply::error(kMalformedCallCode, "The call cannot be decoded")));
        return;
    }
    // What is no call of the channel's needs no back end.
    if (call->method != kGetPrinters && call->method != kPrintWithCopies) {
        reply(encoded(MethodReply::notImplemented()));
        return;
    }
    PrintBackend* backend = this->backend(reply);
    if (!backend) return;
    if (call->method != kPrintWithCopies || !backend->PrintsOffTheWindowThread()) {
        reply(encoded(HandlePrintChannelCall(*call, *backend)));
        return;
    }
    auto checked = ReadPrintRequest(call->arguments);
    if (auto* refused = std::get_if<MethodReply>(&checked)) {
        reply(encoded(*refused));
        return;
    }
    const quint64 id = _pending->next++;
    _pending->replies.emplace(id, std::move(reply));
    // The job holds the message its pages point into, and the back end;
    // of the channel it keeps only a weak hold on the replies.
    auto request = std::make_shared<PrintRequest>(std::move(std::get<PrintRequest>(checked)));
    std::weak_ptr<Pending> pending = _pending;
    spoolThread().start([message, request, backend = _backend, pending, id] {
        const bool printed = backend->PrintBitmaps(request->printerName, request->pages, request->copies,
                                                   request->isDuplex, request->jobName);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pending, id, printed] {
                const std::shared_ptr<Pending> alive = pending.lock();
                if (!alive) return;
                auto it = alive->replies.find(id);
                if (it == alive->replies.end()) return;
                BinaryMessenger::Reply answer = std::move(it->second);
                alive->replies.erase(it);
                if (answer) answer(encoded(MethodReply::success(printed)));
            },
            Qt::QueuedConnection);
    });
}
