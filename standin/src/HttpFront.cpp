#include "HttpFront.h"

#include "HttpLobbyServer.h"
#include "HttpWorkers.h"
#include "Json.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace standin {

namespace {

constexpr const char* kReplyType = "text/plain; charset=utf-8";
constexpr const char* kJsonType = "application/json";

void answer(httplib::Response& res, const std::string& body) {
    res.status = 200;
    res.set_content(body, kReplyType);
}

// Makes httplib drop the connection: the headers go out promising a body,
// the body never comes, so the client sees the connection closed mid-reply.
void dropConnection(httplib::Response& res) {
    res.status = 200;
    res.set_header("Connection", "close");
    res.set_content_provider(64, kReplyType,
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

// Answers in full, then makes httplib close the connection: the provider
// fails only once the whole body is out. What is left of the request (a body
// never read) so cannot be taken for the next request.
void answerAndClose(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_header("Connection", "close");
    auto body = std::make_shared<std::string>(text.empty() ? std::string("\n") : text);
    res.set_content_provider(body->size(), kReplyType,
                             [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 sink.write(body->data() + offset, body->size() - offset);
                                 return false;
                             });
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// What a request declares of its body before any of it is read.
bool declaresBody(const httplib::Request& req) {
    return req.has_header("Transfer-Encoding") ||
           (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

Pairs queryPairs(const httplib::Request& req) {
    Pairs pairs;
    for (const auto& [name, value] : req.params)
        pairs.emplace_back(name, value);
    return pairs;
}

std::string mimeType(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".mp3")
        return "audio/mpeg";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".svg")
        return "image/svg+xml";
    if (ext == ".txt")
        return kReplyType;
    return "application/octet-stream";
}

// The file under root that a relative address names, or an empty path when
// the address is unsafe (a ".." or "." segment, an absolute path, a
// backslash, a NUL) or leads outside root, symlinks included.
std::filesystem::path repositoryFile(const std::filesystem::path& root,
                                     const std::string& relative) {
    namespace fs = std::filesystem;
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos)
        return {};
    std::stringstream segments(relative);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment.empty() || segment == "." || segment == "..")
            return {};
    if (relative.back() == '/')
        return {};
    std::error_code error;
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error)
        return {};
    const fs::path file = fs::canonical(canonicalRoot / relative, error);
    if (error)
        return {};
    const fs::path inside = file.lexically_relative(canonicalRoot);
    if (inside.empty() || *inside.begin() == "..")
        return {};
    if (!fs::is_regular_file(file, error))
        return {};
    return file;
}

} // namespace

bool HttpFront::readBody(const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader, std::optional<Endpoint> endpoint,
                         std::string& body) {
    const std::size_t limit = m_options.maxBodyBytes;
    const std::string over = "body over " + std::to_string(limit) + " bytes";
    // httplib would hand a multipart body to a part parser, not to us.
    if (startsWithNoCase(req.get_header_value("Content-Type"), "multipart/")) {
        refuse(req, res, 415, endpoint, "multipart body");
        return false;
    }
    if (req.has_header("Content-Length")) {
        const std::string declared = req.get_header_value("Content-Length");
        std::uint64_t length = 0;
        const auto [end, error] =
            std::from_chars(declared.data(), declared.data() + declared.size(), length);
        if (error == std::errc::result_out_of_range || (error == std::errc() && length > limit)) {
            refuse(req, res, 413, endpoint, over);
            return false;
        }
    }
    // The count is of the body as decoded, so a chunked stream or a small
    // compressed body that inflates past the limit stops there too. What
    // follows the limit is read and dropped, up to as much again, so that a
    // client that sent a little too much gets its answer on a connection
    // closed cleanly (not reset over unread bytes); past that it is cut.
    bool tooLong = false;
    std::size_t dropped = 0;
    const bool read = reader([&](const char* data, std::size_t size) {
        if (!tooLong && size <= limit - body.size()) {
            body.append(data, size);
            return true;
        }
        tooLong = true;
        dropped += size;
        return dropped <= limit;
    });
    if (tooLong) {
        body.clear();
        refuse(req, res, 413, endpoint, over);
        return false;
    }
    if (!read) {
        refuse(req, res, 400, endpoint, "unreadable body");
        return false;
    }
    return true;
}

void HttpFront::refuse(const httplib::Request& req, httplib::Response& res, int status,
                       std::optional<Endpoint> endpoint, const std::string& problem) {
    const std::string what = req.method + " " + req.path + ": " + problem;
    m_core.with([&](Core& c) { c.recordRefused(endpoint, what); });
    answerAndClose(res, status, what);
}

namespace {

std::unique_ptr<httplib::Server> makeServer(const HttpFront::Options& options) {
    if (options.tlsCertificate.empty()) {
        HttpLobby::Options lobby;
        lobby.deadline = options.requestDeadline;
        lobby.perAddress = options.unfinishedPerAddress;
        lobby.maxBody = options.maxBodyBytes;
        return std::make_unique<HttpLobbyServer>(lobby,
                                                 static_cast<std::size_t>(options.maxThreads));
    }
    return std::make_unique<httplib::SSLServer>(options.tlsCertificate.c_str(),
                                                options.tlsKey.c_str());
}

} // namespace

HttpFront::HttpFront(SharedCore& core, Options options)
    : m_core(core), m_options(std::move(options)), m_server(makeServer(m_options)) {
    if (!tls())
        m_lobbyServer = static_cast<HttpLobbyServer*>(m_server.get());
    install();
}

HttpFront::~HttpFront() = default;

int HttpFront::bind(int port) {
    if (!m_server->is_valid())
        return -1;
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                                : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    // httplib listens with a backlog of 5: a burst of connections beyond it
    // would wait for the clients to send their SYN again, a second later.
    // Listening again on the bound socket raises the backlog.
    if (bound > 0 && m_listenSocket >= 0)
        ::listen(m_listenSocket, SOMAXCONN);
    if (bound > 0)
        m_core.with([&](Core& c) {
            c.setBaseAddress(std::string(tls() ? "https" : "http") +
                             "://127.0.0.1:" + std::to_string(bound) + "/marvino/");
        });
    return bound;
}

bool HttpFront::run() {
    m_inRun = true;
    const bool served = m_stopAsked || m_server->listen_after_bind();
    m_inRun = false;
    return served;
}

void HttpFront::stop() {
    m_stopAsked = true;
    m_gate.stop();
    // httplib drops a stop that comes before its accept loop has begun, and
    // the loop would then serve for ever: while run() is on its way there,
    // wait for the loop (or for run() to see the flag and return).
    while (m_inRun && !m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (m_lobbyServer)
        m_lobbyServer->stopServing();
    else
        m_server->stop();
}

void HttpFront::install() {
    // Over plain http httplib's threads only hand new connections to the
    // lobby, whose own workers serve the requests.
    const auto threads =
        m_lobbyServer ? std::size_t(4) : static_cast<std::size_t>(m_options.maxThreads);
    m_server->new_task_queue = [threads] { return new HttpWorkers(threads); };
    // Every body is read by readBody; this only backs it up.
    m_server->set_payload_max_length(m_options.maxBodyBytes);
    // Over https an idle keep-alive connection holds a worker until it times
    // out, and stop() joins the workers: keep it short so the stand-in exits
    // at once. On loopback a request comes in one go, so a second without a
    // byte is a client that stalls. (Over http the lobby keeps these times.)
    m_server->set_keep_alive_timeout(1);
    m_server->set_read_timeout(1, 0);
    m_server->set_socket_options([this](int socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listenSocket = socket;
    });

    // Only GET and POST are served. Any other method, or a GET that carries a
    // body (which httplib would leave unread), is refused before a byte of
    // the body is read.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const bool get = req.method == "GET" || req.method == "HEAD";
        if (req.method == "POST" || (get && !declaresBody(req)))
            return httplib::Server::HandlerResponse::Unhandled;
        refuse(req, res, get ? 400 : 405, std::nullopt, get ? "body on a GET" : "method refused");
        return httplib::Server::HandlerResponse::Handled;
    });

    auto serveCall = [this](Endpoint endpoint, const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& reader) {
        std::string body;
        if (!readBody(req, res, reader, endpoint, body))
            return;
        const Call call = Call::parse(endpoint, body);
        const std::optional<Fault> fault =
            m_core.with([&](Core& c) { return c.takeFault(call.name); });
        if (!fault) {
            answer(res, m_core.with([&](Core& c) { return c.handle(call); }));
            return;
        }
        switch (fault->type) {
        case FaultType::Http500:
            m_core.with([&](Core& c) { c.recordUnhandled(call, *fault); });
            res.status = 500;
            res.set_content("", kReplyType);
            return;
        case FaultType::Close:
            m_core.with([&](Core& c) { c.recordUnhandled(call, *fault); });
            dropConnection(res);
            return;
        case FaultType::Body:
            m_core.with([&](Core& c) { c.recordUnhandled(call, *fault); });
            answer(res, fault->body);
            return;
        case FaultType::Delay:
            if (!m_gate.delay(fault->delayMs)) {
                dropConnection(res);
                return;
            }
            answer(res, m_core.with([&](Core& c) { return c.handle(call, &*fault); }));
            return;
        case FaultType::Hold:
            // The wait is on the gate's lock, never the core's.
            if (!m_gate.hold(call.name)) {
                // Dropped by a reset or the stand-in stopping: nothing to record.
                dropConnection(res);
                return;
            }
            answer(res, m_core.with([&](Core& c) { return c.handle(call, &*fault); }));
            return;
        case FaultType::Unanswered:
            m_core.with([&](Core& c) { c.handle(call, &*fault); });
            dropConnection(res);
            return;
        }
    };

    m_server->Post("/marvino/", [serveCall](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
        serveCall(Endpoint::Main, req, res, reader);
    });
    m_server->Post("/marvino/m_index.php",
                   [serveCall](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
                       serveCall(Endpoint::Entry, req, res, reader);
                   });

    m_server->Get("/marvino/repository/(.*)",
                  [this](const httplib::Request& req, httplib::Response& res) {
                      res.status = 404;
                      if (m_options.repository.empty())
                          return;
                      const std::filesystem::path file =
                          repositoryFile(m_options.repository, req.matches[1].str());
                      if (file.empty())
                          return;
                      std::ifstream in(file, std::ios::binary);
                      std::ostringstream content;
                      content << in.rdbuf();
                      if (!in.good() && !in.eof())
                          return;
                      res.status = 200;
                      res.set_content(content.str(), mimeType(file).c_str());
                  });

    auto control = [this](const httplib::Request& req, httplib::Response& res, const Pairs& pairs) {
        const std::string command = req.matches[1].str();
        const Call vars = Call::plain(pairs);
        ControlResult result;
        if (command == "release") {
            JsonWriter json;
            json.beginObject().key("released").value(m_gate.release(vars.get("name"))).endObject();
            result = ControlResult{200, json.text()};
        } else if (command == "held") {
            JsonWriter json;
            json.beginObject().key("held").value(m_gate.heldCount()).endObject();
            result = ControlResult{200, json.text()};
        } else {
            if (command == "reset")
                m_gate.dropAll();
            result = m_core.with([&](Core& c) { return c.runControl(command, vars); });
        }
        res.status = result.status;
        res.set_content(result.json, kJsonType);
    };
    m_server->Get("/control/([A-Za-z0-9_]+)",
                  [control](const httplib::Request& req, httplib::Response& res) {
                      control(req, res, queryPairs(req));
                  });
    m_server->Post("/control/([A-Za-z0-9_]+)",
                   [this, control](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
                       std::string body;
                       if (readBody(req, res, reader, std::nullopt, body))
                           control(req, res, decodeForm(body).pairs);
                   });

    // Anything else the phones post is a fault of theirs. Its body is never
    // read, so the connection closes after the answer.
    m_server->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader&) {
        m_core.with(
            [&](Core& c) { c.violationOutsideCall(req.method + " to unknown path " + req.path); });
        answerAndClose(res, 404, "not found");
    });
}

} // namespace standin
