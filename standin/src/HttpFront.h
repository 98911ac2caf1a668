#pragma once

#include "HoldGate.h"
#include "SharedCore.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace standin {

// The stand-in on HTTP, on 127.0.0.1 only:
//   POST /marvino/              the main endpoint
//   POST /marvino/m_index.php   the mobile entry point
//   GET  /marvino/repository/…  files of the repository folder (sounds, pictures)
//   GET|POST /control/<command> the test control surface (JSON replies)
class HttpFront {
public:
    struct Options {
        std::string repository; // empty: every repository file is missing
        int threads = 64;       // several phones with keep-alive connections each
    };

    HttpFront(SharedCore& core, Options options);
    ~HttpFront();

    // Binds 127.0.0.1:port (0 picks a free one); the bound port, or -1.
    int bind(int port);
    // Serves until stop(); false when serving failed.
    bool run();
    // Safe from any thread (not from a signal handler).
    void stop();

private:
    void install();

    SharedCore& m_core;
    Options m_options;
    HoldGate m_gate;
    std::unique_ptr<httplib::Server> m_server;
};

} // namespace standin
