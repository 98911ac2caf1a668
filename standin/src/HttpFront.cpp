#include "HttpFront.h"

#include "Json.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

Pairs controlPairs(const httplib::Request& req) {
    if (req.method == "POST")
        return decodeForm(req.body).pairs;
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

HttpFront::HttpFront(SharedCore& core, Options options)
    : m_core(core), m_options(std::move(options)), m_server(std::make_unique<httplib::Server>()) {
    install();
}

HttpFront::~HttpFront() = default;

int HttpFront::bind(int port) {
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                                : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound > 0)
        m_core.with([&](Core& c) {
            c.setBaseAddress("http://127.0.0.1:" + std::to_string(bound) + "/marvino/");
        });
    return bound;
}

bool HttpFront::run() {
    return m_server->listen_after_bind();
}

void HttpFront::stop() {
    m_gate.stop();
    m_server->stop();
}

void HttpFront::install() {
    const int threads = m_options.threads;
    m_server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_server->set_payload_max_length(1 << 20);
    // An idle keep-alive connection holds a worker until it times out, and stop()
    // joins the workers: keep it short so the stand-in exits at once.
    m_server->set_keep_alive_timeout(1);

    auto serveCall = [this](Endpoint endpoint, const httplib::Request& req,
                            httplib::Response& res) {
        const Call call = Call::parse(endpoint, req.body);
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

    m_server->Post("/marvino/", [serveCall](const httplib::Request& req, httplib::Response& res) {
        serveCall(Endpoint::Main, req, res);
    });
    m_server->Post("/marvino/m_index.php",
                   [serveCall](const httplib::Request& req, httplib::Response& res) {
                       serveCall(Endpoint::Entry, req, res);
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

    auto control = [this](const httplib::Request& req, httplib::Response& res) {
        const std::string command = req.matches[1].str();
        const Call vars = Call::plain(controlPairs(req));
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
    m_server->Get("/control/([A-Za-z0-9_]+)", control);
    m_server->Post("/control/([A-Za-z0-9_]+)", control);

    // Anything else the phones post is a fault of theirs.
    auto stray = [this](const httplib::Request& req, httplib::Response& res) {
        m_core.with(
            [&](Core& c) { c.violationOutsideCall(req.method + " to unknown path " + req.path); });
        res.status = 404;
    };
    m_server->Post(".*", stray);
}

} // namespace standin
