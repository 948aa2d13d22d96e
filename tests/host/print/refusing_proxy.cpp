/*
 * Relays TCP connections between a loopback port and the CUPS scheduler until a client has sent
 * more than the limit, then answers that client with a 413 and hangs up. One thread accepts, and
 * each connection gets its own thread that copies bytes both ways. They share the stop flag and
 * the refusal count, both atomic. The destructor sets the flag and joins them all, so it waits for
 * open connections to notice.
 */
#include "refusing_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {
// Bounds each wait, so an idle thread sees the stop flag within about this time.
constexpr int kPollMs = 100;

int connectToScheduler() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(631);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

bool sendAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the test program.
        const ssize_t sent = send(fd, data, length, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        length -= size_t(sent);
    }
    return true;
}
}

RefusingProxy::RefusingProxy(size_t refuseAfterBytes) : _limit(refuseAfterBytes) {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address asks for port 0, so the kernel picks a free one and getsockname reads it back.
    // If a step fails, the port stays 0.
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(_listener, 16) == 0 &&
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { accept(); });
}

RefusingProxy::~RefusingProxy() {
    _stop = true;
    // The acceptor is joined first because it alone adds to the connections: after that the list
    // no longer changes and can be walked.
    _acceptor.join();
    for (std::thread& t : _connections) t.join();
    close(_listener);
}

std::string RefusingProxy::server() const { return "127.0.0.1:" + std::to_string(_port); }

void RefusingProxy::accept() {
    while (!_stop) {
        pollfd waiting{_listener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client >= 0) _connections.emplace_back([this, client] { pump(client); });
    }
}

// Bytes from the client are counted over the whole connection: only a
// document comes near the limit.
void RefusingProxy::pump(int client) {
    const int scheduler = connectToScheduler();
    size_t fromClient = 0;
    char buffer[16384];
    bool open = scheduler >= 0;
    while (open && !_stop) {
        pollfd fds[2] = {{client, POLLIN, 0}, {scheduler, POLLIN, 0}};
        if (poll(fds, 2, kPollMs) <= 0) continue;
        for (int i = 0; i < 2 && open; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                open = false;
                break;
            }
            // Only the client's side counts, and the piece that crosses the limit is not passed
            // on. With a limit of 20000, a first read of 16384 goes through and a second one makes
            // 32768 and is refused.
            if (i == 0 && (fromClient += size_t(got)) > _limit) {
                static const char kRefusal[] =
                    "HTTP/1.1 413 Request Entity Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                sendAll(client, kRefusal, std::strlen(kRefusal));
                ++_refusals;
                open = false;
                break;
            }
            open = sendAll(fds[1 - i].fd, buffer, size_t(got));
        }
    }
    if (scheduler >= 0) close(scheduler);
    shutdown(client, SHUT_RDWR);
    close(client);
}
