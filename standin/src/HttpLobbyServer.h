#pragma once

#include "HttpLobby.h"
#include "HttpWorkers.h"

#include <httplib.h>

#include <memory>

namespace standin {

// httplib's plain-HTTP server with its connections kept in an HttpLobby
// between requests: httplib accepts them and routes each request, but a
// worker thread is taken only once a whole request has arrived, and the
// connection goes back to the lobby after its answer.
class HttpLobbyServer final : public httplib::Server {
public:
    HttpLobbyServer(HttpLobby::Options lobby, std::size_t maxThreads);
    ~HttpLobbyServer() override;

    // Closes the waiting connections and lets the workers finish; then
    // stops httplib's accepting.
    void stopServing();

private:
    bool process_and_close_socket(socket_t sock) override;
    void serve(std::unique_ptr<LobbyConnection> connection);

    HttpWorkers m_workers;
    HttpLobby m_lobby;
};

} // namespace standin
