/*
 * Moves each accepted socket through a cycle between the lobby and the worker threads, with one
 * request served per turn. The accepting side only admits the socket. When the lobby hands a
 * connection on, the constructor's callback queues a task that runs serve, which lets httplib read
 * the request through a LobbyStream. Exactly one side owns the connection at a time, and serve
 * ends by closing it or giving it back with its unread bytes.
 */
#include "HttpLobbyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

// A request's bytes for httplib: first those the lobby already received,
// then the socket's, each read waiting at most until the request's deadline
// (and never longer than `idle` without a byte).
class LobbyStream final : public httplib::Stream {
public:
    LobbyStream(LobbyConnection& connection, LobbyConnection::Clock::time_point deadline,
                std::chrono::milliseconds idle, std::chrono::milliseconds writeTimeout)
        : m_connection(connection), m_deadline(deadline), m_idle(idle),
          m_writeTimeout(writeTimeout) {}

    // What is left of the received bytes once the request is read: the
    // start of the next one.
    std::string rest() const { return m_connection.pending.substr(m_used); }

    // Buffered bytes are checked first because poll sees only what is still in the socket, not
    // what the lobby has already taken out of it.
    bool is_readable() const override {
        return m_used < m_connection.pending.size() || wait(POLLIN, readWait());
    }
    bool is_writable() const override { return wait(POLLOUT, m_writeTimeout); }

    ssize_t read(char* ptr, size_t size) override {
        const std::string& pending = m_connection.pending;
        // A read never mixes the two sources: with 300 bytes pending and a size of 4096 it returns
        // 300, and the next read goes to the socket.
        if (m_used < pending.size()) {
            const std::size_t n = std::min(size, pending.size() - m_used);
            std::memcpy(ptr, pending.data() + m_used, n);
            m_used += n;
            return static_cast<ssize_t>(n);
        }
        if (!wait(POLLIN, readWait()))
            return -1;
        return ::recv(m_connection.fd, ptr, size, 0);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable())
            return -1;
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and could
        // end the process.
        return ::send(m_connection.fd, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(m_connection.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(m_connection.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }
    socket_t socket() const override { return m_connection.fd; }

private:
    std::chrono::milliseconds readWait() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            m_deadline - LobbyConnection::Clock::now());
        // With an idle of 1000 ms and a deadline of 2000 ms, a read 1500 ms after the first byte
        // waits at most 500 ms. Past the deadline the difference is negative and is raised to 0,
        // because poll takes a negative timeout as waiting forever.
        return std::max(std::chrono::milliseconds(0), std::min(left, m_idle));
    }
    bool wait(short what, std::chrono::milliseconds timeout) const {
        pollfd entry{m_connection.fd, what, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
        // A hangup or error counts as ready, so the recv or send that follows reports it.
        return ready > 0 && (entry.revents & (what | POLLHUP | POLLERR));
    }

    LobbyConnection& m_connection;
    const LobbyConnection::Clock::time_point m_deadline;
    const std::chrono::milliseconds m_idle;
    const std::chrono::milliseconds m_writeTimeout;
    std::size_t m_used = 0;
};

} // namespace

HttpLobbyServer::HttpLobbyServer(HttpLobby::Options lobby, std::size_t maxThreads)
    : m_workers(maxThreads), m_lobby(lobby, [this](std::unique_ptr<LobbyConnection> connection) {
          // std::function needs a copyable task: the connection rides in a
          // shared pointer.
          std::shared_ptr<LobbyConnection> shared(std::move(connection));
          m_workers.enqueue([this, shared]() mutable {
              serve(std::make_unique<LobbyConnection>(std::move(*shared)));
          });
      }) {}

// The workers must be joined here, not by their own destructor: m_lobby is declared after
// m_workers and so is destroyed first, and a running serve may still call readmit on it.
HttpLobbyServer::~HttpLobbyServer() {
    stopServing();
    // The requests still being served finish while the lobby (stopped: it
    // closes what comes back) still exists.
    m_workers.shutdown();
}

void HttpLobbyServer::stopServing() {
    m_lobby.stop();
    stop();
}

// httplib's accepting thread hands every new connection here (through its
// task queue); the lobby takes it at once.
bool HttpLobbyServer::process_and_close_socket(socket_t sock) {
    m_lobby.admit(sock);
    return true;
}

void HttpLobbyServer::serve(std::unique_ptr<LobbyConnection> connection) {
    const HttpLobby::Options& options = m_lobby.options();
    // The deadline runs from the request's first byte, so time spent queued for a worker counts
    // against it.
    LobbyStream stream(*connection, connection->since + options.deadline, options.idle,
                       std::chrono::seconds(write_timeout_sec_));
    ++connection->served;
    // The request being served is already counted: with a limit of 5, the fifth is the last and
    // its connection is closed.
    const bool last = connection->served >= static_cast<int>(keep_alive_max_count_);
    bool closed = false;
    const bool ok = process_request(stream, last, closed, nullptr);
    if (!ok || closed || last || !is_running()) {
        ::shutdown(connection->fd, SHUT_RDWR);
        ::close(connection->fd);
        return;
    }
    // The leftover must be stored before the connection is moved away. If 320 of 500 pending bytes
    // were used, the other 180 begin the next request.
    connection->pending = stream.rest();
    connection->proven = true;
    m_lobby.readmit(std::move(connection));
}

} // namespace standin
