#pragma once
// A way to the CUPS scheduler that passes everything through to the real
// one, except that a request growing past a size is answered "413 Request
// Entity Too Large" and cut off, as a scheduler with a size limit does:
// the queue refuses a document mid-stream. The job it was meant for is
// left on the real queue, where a test can look for it.

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

class RefusingProxy {
public:
    explicit RefusingProxy(size_t refuseAfterBytes);
    ~RefusingProxy();
    RefusingProxy(const RefusingProxy&) = delete;
    RefusingProxy& operator=(const RefusingProxy&) = delete;

    // For cupsSetServer: "127.0.0.1:<port>".
    std::string server() const;
    // How many requests were refused so far.
    int refusals() const { return _refusals; }

private:
    void accept();
    void pump(int client);

    size_t _limit;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _refusals{0};
    std::thread _acceptor;
    std::vector<std::thread> _connections;
};
