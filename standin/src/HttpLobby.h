#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standin {

// One client connection between requests, with what it has sent of the
// next one.
struct LobbyConnection {
    using Clock = std::chrono::steady_clock;

    int fd = -1;
    std::string address;     // the client's, as text
    std::string pending;     // bytes received and not yet served
    bool proven = false;     // a whole request of it has been served
    int served = 0;          // requests served on it
    Clock::time_point since; // when it began waiting, or its request's first byte came
    Clock::time_point lastByte;
    bool started = false; // a byte of the next request has come
};

// Where connections wait, with no thread of their own, until a whole request
// has arrived: its head and, when the head declares a length within the
// body limit, its body. Only then is it handed to a worker, so a client
// that trickles its bytes or never finishes holds a socket, never a thread,
// and delays no other client.
//
// A connection is closed when it is silent for `idle` (before its request
// or in the middle of it), and when a request is not whole `deadline` after
// its first byte. A client address holds at most `perAddress` connections
// that have not yet had a request served: a new one past that closes the
// oldest of them, so a flood of unfinished connections from one address
// costs a bounded number of sockets while a real call (which sends its
// request at once) is still taken and served.
class HttpLobby {
public:
    struct Options {
        std::chrono::milliseconds idle{1000};
        std::chrono::milliseconds deadline{2000};
        std::size_t perAddress = 256;
        std::size_t maxHead = 16384;    // a longer head is handed on, to be refused
        std::size_t maxBody = 1u << 20; // a body declared longer is handed on at once
    };
    using Dispatch = std::function<void(std::unique_ptr<LobbyConnection>)>;

    HttpLobby(Options options, Dispatch dispatch);
    ~HttpLobby();
    HttpLobby(const HttpLobby&) = delete;
    HttpLobby& operator=(const HttpLobby&) = delete;

    // A connection just accepted.
    void admit(int fd);
    // A connection back after a request was served (pending: what followed it).
    void readmit(std::unique_ptr<LobbyConnection> connection);
    // Closes every waiting connection; later ones are closed at once.
    void stop();

    const Options& options() const { return m_options; }

private:
    void run();
    void take(std::unique_ptr<LobbyConnection> connection);
    void receive(int fd);
    bool whole(const LobbyConnection& connection) const;
    void handOn(int fd);
    void drop(int fd);
    void expire();

    const Options m_options;
    const Dispatch m_dispatch;
    int m_epoll = -1;
    int m_wake = -1; // an eventfd: admissions waiting in m_inbox, or stop

    std::mutex m_mutex; // guards m_inbox and m_stopping
    std::vector<std::unique_ptr<LobbyConnection>> m_inbox;
    bool m_stopping = false;

    // The lobby thread's own.
    std::map<int, std::unique_ptr<LobbyConnection>> m_waiting;
    std::map<std::string, std::deque<int>> m_unproven; // by address, oldest first
    std::thread m_thread;
};

} // namespace standin
