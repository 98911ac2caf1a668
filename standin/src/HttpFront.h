#pragma once

#include "HoldGate.h"
#include "SharedCore.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace standin {

class HttpLobbyServer;

// The stand-in on HTTP, on 127.0.0.1 only:
//   POST /marvino/              the main endpoint
//   POST /marvino/m_index.php   the mobile entry point
//   GET  /marvino/repository/…  files of the repository folder (sounds, pictures)
//   GET|POST /control/<command> the test control surface (JSON replies)
class HttpFront {
public:
    struct Options {
        std::string repository; // empty: every repository file is missing
        // Connections served at once (a thread each, started as needed); past
        // that they wait their turn.
        int maxThreads = 512;
        // The largest request body taken, as decoded (after any transfer or
        // content coding); a longer one is refused with 413.
        std::size_t maxBodyBytes = 1 << 20;
        // A request not whole this long after its first byte is cut (plain
        // http: connections wait between requests with no thread of their own).
        std::chrono::milliseconds requestDeadline{2000};
        // Connections of one client address that have not had a request
        // served yet, at most; a new one past that closes the oldest.
        std::size_t unfinishedPerAddress = 256;
        // Both set: https with this certificate chain and key (PEM files).
        std::string tlsCertificate;
        std::string tlsKey;
    };

    HttpFront(SharedCore& core, Options options);
    ~HttpFront();

    // Binds 127.0.0.1:port (0 picks a free one); the bound port, or -1 (also
    // when the certificate or key of https could not be loaded).
    int bind(int port);
    bool tls() const { return !m_options.tlsCertificate.empty(); }
    // Serves until stop(); false when serving failed. Returns at once when
    // stop() came first.
    bool run();
    // Safe from any thread (not from a signal handler), also before run().
    void stop();

private:
    void install();
    // Reads a POST body within the limit; false when refused (answered and
    // recorded here).
    bool readBody(const httplib::Request& req, httplib::Response& res,
                  const httplib::ContentReader& reader, std::optional<Endpoint> endpoint,
                  std::string& body);
    void refuse(const httplib::Request& req, httplib::Response& res, int status,
                std::optional<Endpoint> endpoint, const std::string& problem);

    SharedCore& m_core;
    Options m_options;
    HoldGate m_gate;
    std::unique_ptr<httplib::Server> m_server;
    HttpLobbyServer* m_lobbyServer = nullptr; // m_server, when plain http
    int m_listenSocket = -1;                  // the socket bound, once bind() made it
    std::atomic<bool> m_stopAsked{false};
    std::atomic<bool> m_inRun{false}; // between run()'s start and its return
};

} // namespace standin
