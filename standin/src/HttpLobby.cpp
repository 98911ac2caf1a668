/*
 * Keeps plain http connections on a single epoll thread until a request has come in, then passes
 * them to m_dispatch. New connections enter through admit() and returning ones through readmit();
 * both go into m_inbox under m_mutex, and an eventfd wakes the thread. From there run() works on
 * m_waiting and m_unproven without a lock: it reads, judges with whole(), hands on and closes what
 * is late. The unique_ptr moves from inbox to m_waiting to m_dispatch, so a connection has one
 * owner at a time.
 */
#include "HttpLobby.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace standin {

namespace {

constexpr int kTickMs = 20; // how often deadlines are looked at

// Empty when the peer cannot be asked or is neither IPv4 nor IPv6; such connections share one list
// in m_unproven.
std::string peerAddress(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text,
                    sizeof text);
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text,
                    sizeof text);
    return text;
}

void closeSocket(int fd) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The value of a header in a request head, or none.
std::optional<std::string> headerValue(const std::string& head, const std::string& name) {
    // The search runs on a lowered copy, so name must come in lower case; the value is cut from
    // head with its case kept. The first match counts. A header needs a line end on both sides:
    // "\r\nContent-Length: 5 \r\n" gives "5".
    const std::string lower = lowered(head);
    const std::string key = "\r\n" + name + ":";
    const std::size_t at = lower.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    std::size_t from = at + key.size();
    const std::size_t to = head.find("\r\n", from);
    while (from < to && (head[from] == ' ' || head[from] == '\t'))
        ++from;
    std::size_t end = to;
    while (end > from && (head[end - 1] == ' ' || head[end - 1] == '\t'))
        --end;
    return head.substr(from, end - from);
}

} // namespace

HttpLobby::HttpLobby(Options options, Dispatch dispatch)
    : m_options(options), m_dispatch(std::move(dispatch)), m_epoll(::epoll_create1(EPOLL_CLOEXEC)),
      m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_epoll < 0 || m_wake < 0)
        throw std::runtime_error("stand-in: no epoll for the HTTP lobby");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    // Started last, because run() waits on both descriptors at once.
    m_thread = std::thread([this] { run(); });
}

HttpLobby::~HttpLobby() {
    // Joins the thread before the descriptors it waits on are closed.
    stop();
    ::close(m_wake);
    ::close(m_epoll);
}

void HttpLobby::admit(int fd) {
    auto connection = std::make_unique<LobbyConnection>();
    connection->fd = fd;
    connection->address = peerAddress(fd);
    readmit(std::move(connection));
}

void HttpLobby::readmit(std::unique_ptr<LobbyConnection> connection) {
    {
        // The flag is tested and the inbox filled under one lock, and run() swaps the inbox and
        // reads the flag under the same one. So nothing can enter the inbox after the swap that
        // sees the stop; a later connection is closed here instead.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopping) {
            m_inbox.push_back(std::move(connection));
            connection = nullptr;
        }
    }
    if (connection) {
        closeSocket(connection->fd);
        return;
    }
    // Ends epoll_wait before its tick is over. Several writes add up in the eventfd, and one read
    // clears them.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
}

void HttpLobby::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_stopping = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
    if (m_thread.joinable())
        m_thread.join();
}

void HttpLobby::run() {
    // More than 256 ready sockets are no loss: epoll is level-triggered here and reports the rest
    // next round.
    std::vector<epoll_event> events(256);
    for (;;) {
        const int ready =
            ::epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), kTickMs);
        std::vector<std::unique_ptr<LobbyConnection>> arrived;
        bool stopping = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            arrived.swap(m_inbox);
            stopping = m_stopping;
        }
        if (stopping) {
            for (auto& connection : arrived)
                closeSocket(connection->fd);
            for (auto& [fd, connection] : m_waiting)
                closeSocket(fd);
            m_waiting.clear();
            m_unproven.clear();
            return;
        }
        // Reads come before arrivals, so a connection whose request completes in this round has
        // left m_unproven before a newcomer from its address could push it out. Deadlines come
        // last, once the bytes just read have counted.
        for (int i = 0; i < ready; ++i) {
            const int fd = events[static_cast<std::size_t>(i)].data.fd;
            if (fd == m_wake) {
                std::uint64_t count = 0;
                [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
            } else {
                receive(fd);
            }
        }
        for (auto& connection : arrived)
            take(std::move(connection));
        expire();
    }
}

void HttpLobby::take(std::unique_ptr<LobbyConnection> connection) {
    const auto now = LobbyConnection::Clock::now();
    // A returning connection may already hold bytes of its next request; its deadline then runs
    // from now, not from when they were read.
    connection->started = !connection->pending.empty();
    connection->since = now;
    connection->lastByte = now;
    const int fd = connection->fd;
    if (!connection->proven) {
        std::deque<int>& unproven = m_unproven[connection->address];
        if (unproven.size() >= m_options.perAddress)
            drop(unproven.front());
        // Looked up again, since drop() erases an address's list when it empties (with a limit of
        // 1, say), which would leave the reference above dangling.
        m_unproven[connection->address].push_back(fd);
    }
    // Asked before epoll is involved: a request already whole in pending may bring no further
    // event.
    const bool ready = whole(*connection);
    m_waiting[fd] = std::move(connection);
    if (ready) {
        handOn(fd);
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0)
        drop(fd);
}

void HttpLobby::receive(int fd) {
    const auto it = m_waiting.find(fd);
    // An event can outlive its connection, when that was dropped or handed on earlier.
    if (it == m_waiting.end())
        return;
    LobbyConnection& connection = *it->second;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            const auto now = LobbyConnection::Clock::now();
            if (!connection.started) {
                connection.started = true;
                connection.since = now;
            }
            connection.lastByte = now;
            connection.pending.append(buffer, static_cast<std::size_t>(n));
            // Tested after each read, so a client that sends a whole request and then closes its
            // sending side is handed on before the end of stream is seen. After handOn() the
            // connection belongs to the worker and must not be touched.
            if (whole(connection)) {
                handOn(fd);
                return;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        drop(fd); // closed by the client, or failed
        return;
    }
}

// Whether the connection holds what a worker needs: the head, and the body
// when its declared length is within the limit. A head that asks for
// "100 Continue", a chunked or unmeasured body, a head or body over the
// limits: the worker takes it from there (and refuses what it must).
bool HttpLobby::whole(const LobbyConnection& connection) const {
    const std::string& bytes = connection.pending;
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos)
        return bytes.size() > m_options.maxHead;
    // Keeps the last header's own line end, which headerValue() needs to find where the value
    // stops.
    const std::string head = "\r\n" + bytes.substr(0, end + 2);
    if (headerValue(head, "expect") || headerValue(head, "transfer-encoding"))
        return true;
    const std::optional<std::string> length = headerValue(head, "content-length");
    if (!length)
        return true;
    std::uint64_t declared = 0;
    const auto [last, error] =
        std::from_chars(length->data(), length->data() + length->size(), declared);
    if (error != std::errc() || last != length->data() + length->size() ||
        declared > m_options.maxBody)
        return true;
    // With "POST / HTTP/1.1", "Content-Length: 5" and body "hello", end is 34 and 34 + 4 + 5 = 43
    // bytes are needed. Bytes beyond that stay in pending and travel along. The limit checked
    // above keeps declared small enough for the sum.
    return bytes.size() >= end + 4 + declared;
}

void HttpLobby::handOn(int fd) {
    const auto it = m_waiting.find(fd);
    if (it == m_waiting.end())
        return;
    std::unique_ptr<LobbyConnection> connection = std::move(it->second);
    // Out of m_waiting and epoll before the dispatch, as another thread may then read, close or
    // readmit the socket.
    m_waiting.erase(it);
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    if (const auto list = m_unproven.find(connection->address); list != m_unproven.end()) {
        std::deque<int>& unproven = list->second;
        unproven.erase(std::remove(unproven.begin(), unproven.end(), fd), unproven.end());
        // Empty lists go, so the map does not grow with every address ever seen.
        if (unproven.empty())
            m_unproven.erase(list);
    }
    connection->since = LobbyConnection::Clock::now();
    m_dispatch(std::move(connection));
}

void HttpLobby::drop(int fd) {
    const auto it = m_waiting.find(fd);
    if (it == m_waiting.end())
        return;
    if (const auto list = m_unproven.find(it->second->address); list != m_unproven.end()) {
        std::deque<int>& unproven = list->second;
        unproven.erase(std::remove(unproven.begin(), unproven.end(), fd), unproven.end());
        if (unproven.empty())
            m_unproven.erase(list);
    }
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    // Closed only after its number has left m_unproven and epoll, since the system may give the
    // number to a new connection at once.
    closeSocket(fd);
    m_waiting.erase(it);
}

void HttpLobby::expire() {
    const auto now = LobbyConnection::Clock::now();
    // Collected first, because drop() erases from m_waiting and would break the loop's iterator.
    std::vector<int> late;
    for (const auto& [fd, connection] : m_waiting) {
        const bool silent = now - connection->lastByte >= m_options.idle;
        // A client trickling bytes renews lastByte but not since: with a deadline of 2000 ms, a
        // request begun at 0 and still partial at 2000 is cut even if a byte came at 1990. Between
        // requests only idle applies.
        const bool overdue = connection->started && now - connection->since >= m_options.deadline;
        if (silent || overdue)
            late.push_back(fd);
    }
    for (int fd : late)
        drop(fd);
}

} // namespace standin
