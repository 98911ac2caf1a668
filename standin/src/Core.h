#pragma once

#include "Call.h"
#include "Clock.h"
#include "Fault.h"
#include "Random.h"
#include "State.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

// The protocol violations of one request: at most one record each, with
// the first few distinct problems and how many there were in all.
struct Violation {
    std::int64_t seq = 0;  // the request that caused it
    std::string name;      // its call name, as sent
    std::string problem;   // the first problems, "; "-separated
    std::size_t count = 1; // every problem of the request, repeats included
    std::size_t named = 1; // the problems the text names
};

// The answer of a control command: an HTTP status and a JSON body.
struct ControlResult {
    int status = 200;
    std::string json = "{}";
    static ControlResult error(const std::string& message);
};

class Core;
using Handler = std::function<Reply(Core&, const Call&)>;
using ControlHandler = std::function<ControlResult(Core&, const Call&)>;

// The stand-in server without HTTP: routes a call to the handler registered
// for its kind and name, answers, logs and records protocol violations. It is
// not thread-safe: the HTTP front serialises every use of it.
class Core {
public:
    struct Options {
        std::uint64_t seed = 1;
        Clock::Source clockSource = [] { return std::chrono::system_clock::now(); };
        bool robots = false;
        std::int64_t robotWaitMs = 5000;     // a seat empty this long is taken by a robot
        std::int64_t robotMoveMs = 1500;     // a robot's pause before each of its moves
        bool installModules = true;          // false: a bare core for tests of the routing itself
        std::size_t logRing = 20000;         // log records kept in memory (the file gets every one)
        std::size_t logRingBytes = 64 << 20; // and at most this many bytes of them
        // A longer value (or reply) is kept cut to this many bytes in memory;
        // the file log gets it whole.
        std::size_t logValueBytes = 4096;
    };

    Core();
    explicit Core(Options options);

    // Registration, used by the handler modules. A kind other than the one
    // the phones use for that name is a programming error (throws).
    void serve(Kind kind, const std::string& name, Handler handler);
    // Names whose values never reach the log (passwords, reset codes).
    void secretVariable(const std::string& variable) { m_secretVariables.insert(variable); }
    // A password or code the stand-in knows: masked wherever it shows in a
    // logged request, under any name (values of secret variables are learned
    // by themselves). Kept across resets, so a stale one stays masked.
    // At most kMaxSecrets are kept (the oldest go first), each of at most
    // kLongestSecret bytes (a longer one is masked by its variable's name only).
    static constexpr std::size_t kMaxSecrets = 1000;
    static constexpr std::size_t kLongestSecret = 256;
    void secretValue(const std::string& value);
    std::size_t secretCount() const { return m_secretValues.size(); }
    void control(const std::string& command, ControlHandler handler);

    // --- request path -----------------------------------------------------
    // Takes one use of the first fault injected for this name, if any.
    std::optional<Fault> takeFault(const std::string& name);
    // Handles the call, logs it and returns the reply body. A fault that lets
    // the call be handled (delay, hold, unanswered) is named for the log.
    std::string handle(const Call& call, const Fault* fault = nullptr);
    std::string handle(Endpoint endpoint, Pairs vars) {
        return handle(Call::fromPairs(endpoint, std::move(vars)));
    }
    // Logs a call the front answered by a fault without handling it.
    void recordUnhandled(const Call& call, const Fault& fault);
    // Logs a request the front refused before it could be read as a call (a
    // body over the limit, say) and records the problem as its violation.
    // endpoint is none for a path that is no endpoint.
    void recordRefused(std::optional<Endpoint> endpoint, const std::string& problem);

    // --- used by handlers ---------------------------------------------------
    State& state() { return m_state; }
    const State& state() const { return m_state; }
    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    // The generator for deals and other game choices (reply order has its own).
    Random& random() { return m_dealRandom; }
    bool robots() const { return m_options.robots; }
    std::int64_t robotMoveMs() const { return m_options.robotMoveMs; }
    std::int64_t robotWaitMs() const {
        return m_state.robotDelayMs.value_or(m_options.robotWaitMs);
    }
    // "http://127.0.0.1:PORT/marvino/" once the front knows its port.
    const std::string& baseAddress() const { return m_baseAddress; }
    void setBaseAddress(std::string address) { m_baseAddress = std::move(address); }
    // Records a protocol violation against the request being handled.
    void violation(const std::string& problem);
    // Records one that belongs to no call (a post to an unknown address).
    void violationOutsideCall(const std::string& problem);

    // --- control surface ----------------------------------------------------
    ControlResult runControl(const std::string& command, const Call& vars);
    void injectFault(const std::string& name, int count, const Fault& fault);
    // At most kMaxViolations records are kept; those past them are only
    // counted (the list then ends with a record saying how many).
    static constexpr std::size_t kMaxViolations = 10000;
    const std::vector<Violation>& violations() const { return m_violations; }
    std::size_t violationsLeftOut() const { return m_violationsLeftOut; }
    void clearViolations();
    // The log records kept in memory (one JSON object each, the last
    // Options::logRing of them), optionally of one call name.
    std::vector<std::string> requests(const std::string& name = {}) const;
    std::string violationsJson() const;
    std::string stateJson() const;
    // Back to a fresh start: state, log, violations, faults and clock offset.
    void reset();

    // Every log record is also appended to this file, one line each.
    bool setLogFile(const std::string& path);

private:
    struct Registered {
        Kind kind;
        Handler handler;
    };
    struct PendingFault {
        std::string name; // "*" matches every call
        int remaining = 0;
        Fault fault;
    };
    struct LogEntry {
        std::string name;
        std::string json;
    };

    void dispatchProblems(const Call& call);
    void recordViolation(std::int64_t seq, const std::string& name, const std::string& problem,
                         std::size_t count);
    Reply dispatch(const Call& call);
    std::string encode(const Reply& reply);
    void log(const Call& call, bool handled, const std::optional<std::string>& body,
             const Fault* fault);
    std::string record(const Call& call, bool handled, const std::optional<std::string>& body,
                       const Fault* fault, const std::string& time, std::size_t longest) const;
    std::string logTime() const;
    void appendLog(const std::string& name, const std::string& json, const std::string& whole = {});
    std::string loggedBody(const Call& call) const;
    std::string masked(std::string text) const;
    void learnSecrets(const Call& call);
    void installControls();

    Options m_options;
    Clock m_clock;
    Random m_replyRandom;
    Random m_dealRandom;
    State m_state;
    std::map<std::string, Registered> m_handlers;
    std::map<std::string, ControlHandler> m_controls;
    std::set<std::string> m_secretVariables;
    std::set<std::string> m_secretValues;
    std::deque<std::string> m_secretOrder; // the same, oldest first
    std::vector<PendingFault> m_faults;
    std::vector<Violation> m_violations;
    std::size_t m_violationsLeftOut = 0;
    std::deque<LogEntry> m_log;
    std::size_t m_logBytes = 0; // of the records in m_log
    std::ofstream m_logFile;
    std::int64_t m_seq = 0;
    std::int64_t m_currentSeq = 0;
    std::string m_currentName;
    std::string m_baseAddress = "http://127.0.0.1/marvino/";
};

} // namespace standin
