#include "Core.h"

#include "ControlArgs.h"
#include "Json.h"
#include "Modules.h"
#include "StateJson.h"
#include "Wire.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace standin {

ControlResult ControlResult::error(const std::string& message) {
    JsonWriter json;
    json.beginObject().key("error").value(message).endObject();
    return ControlResult{400, json.text()};
}

namespace {

constexpr int kMaxFaultCount = 1000000;
constexpr std::int64_t kMaxDelayMs = 3600 * 1000; // longer than any test waits

} // namespace

Core::Core() : Core(Options{}) {}

// The other members read m_options, not the moved-from parameter, which works because m_options is
// declared first in the class. Replies and deals have separate generators, so shuffling a reply
// draws nothing from the sequence of deals.
Core::Core(Options options)
    : m_options(std::move(options)), m_clock(m_options.clockSource), m_replyRandom(m_options.seed),
      m_dealRandom(m_options.seed ^ 0x5DEECE66Dull) {
    // Built-in commands come first, so a module that registers the same command name replaces the
    // built-in one.
    installControls();
    if (m_options.installModules)
        installModules(*this);
}

void Core::serve(Kind kind, const std::string& name, Handler handler) {
    // A name that protocolKind does not know throws too, so a mistyped registration fails at once
    // instead of waiting for a call that never matches.
    const std::optional<Kind> expected = protocolKind(name);
    if (!expected || *expected != kind)
        throw std::logic_error("stand-in: \"" + name + "\" registered with the wrong kind");
    m_handlers[name] = Registered{kind, std::move(handler)};
}

void Core::control(const std::string& command, ControlHandler handler) {
    m_controls[command] = std::move(handler);
}

// Faults are tried in the order they were injected, "*" on equal terms with a name. A "*" fault
// with count 2 ahead of a named one thus takes the first two calls, whatever their names, before
// the named one gets its turn.
std::optional<Fault> Core::takeFault(const std::string& name) {
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->name != name && it->name != "*")
            continue;
        // Copied before the entry may be erased, because erasing destroys what the iterator points
        // to.
        Fault fault = it->fault;
        if (--it->remaining <= 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

void Core::injectFault(const std::string& name, int count, const Fault& fault) {
    // takeFault uses an entry before it lowers the count, so an entry queued with 0 would still
    // strike once.
    if (count > 0)
        m_faults.push_back(PendingFault{name, count, fault});
}

void Core::violation(const std::string& problem) {
    recordViolation(m_currentSeq, m_currentName, problem, 1);
}

void Core::violationOutsideCall(const std::string& problem) {
    recordViolation(0, std::string(), problem, 1);
}

void Core::recordViolation(std::int64_t seq, const std::string& name, const std::string& problem,
                           std::size_t count) {
    constexpr std::size_t kListed = 4;    // distinct problems named in one record
    constexpr std::size_t kLongest = 512; // characters kept of one problem
    const std::string text =
        problem.size() > kLongest ? problem.substr(0, kLongest) + "…" : problem;
    if (seq != 0 && !m_violations.empty() && m_violations.back().seq == seq) {
        Violation& v = m_violations.back();
        v.count += count;
        if (v.named < kListed && v.problem.find(text) == std::string::npos) {
            v.problem += "; " + text;
            ++v.named;
        }
        return;
    }
    if (m_violations.size() >= kMaxViolations) {
        m_violationsLeftOut += count;
        return;
    }
    m_violations.push_back(Violation{seq, name, text, count, 1});
}

void Core::clearViolations() {
    std::vector<Violation>().swap(m_violations); // gives the memory back, not just the records
    m_violationsLeftOut = 0;
}

void Core::dispatchProblems(const Call& call) {
    for (const std::string& problem : call.problems)
        violation(problem);
    const std::size_t unlisted = call.problems.size() - call.problems.listed().size();
    if (unlisted > 0)
        recordViolation(m_currentSeq, m_currentName, call.problems.listed().front(), unlisted);
}

// Whatever goes wrong here yields an empty reply, not an exception. The checks run from unknown
// name through wrong kind to missing handler, so the violation names the first thing that does not
// fit.
Reply Core::dispatch(const Call& call) {
    // An unrouted call must leave before call.kind is dereferenced below. No violation is added
    // here, as dispatchProblems has already recorded the problems the call carries.
    if (!call.routed())
        return {};
    const auto it = m_handlers.find(call.name);
    const std::optional<Kind> expected = protocolKind(call.name);
    if (!expected) {
        violation("unknown request \"" + call.name + "\" (sent as " + describeKind(*call.kind) +
                  ")");
        return {};
    }
    if (*expected != *call.kind) {
        violation("\"" + call.name + "\" is " + describeKind(*expected) + ", sent as " +
                  describeKind(*call.kind));
        return {};
    }
    if (it == m_handlers.end()) {
        violation("\"" + call.name + "\" is not served by the stand-in");
        return {};
    }
    // A handler that throws becomes a violation, so handle still goes on to log the call. State
    // the handler changed before throwing stays changed.
    try {
        return it->second.handler(*this, call);
    } catch (const std::exception& error) {
        violation("handler of \"" + call.name + "\" failed: " + error.what());
        return {};
    }
}

// A ready text goes out untouched. Variables are shuffled in a copy, so their order in the body
// carries no meaning and may differ from one reply to the next.
std::string Core::encode(const Reply& reply) {
    if (reply.text)
        return *reply.text;
    Pairs shuffled = reply.vars;
    m_replyRandom.shuffle(shuffled);
    return encodeForm(shuffled);
}

void Core::learnSecrets(const Call& call) {
    for (const auto& [name, value] : call.vars)
        if (m_secretVariables.count(name))
            secretValue(value);
}

std::string Core::handle(const Call& call, const Fault* fault) {
    // Learning comes before any logging, so a password is also masked where the same call repeats
    // it under another variable or the reply echoes it.
    learnSecrets(call);
    // The first request gets 1, which leaves 0 to mark violations that belong to no call.
    m_currentSeq = ++m_seq;
    m_currentName = call.name;
    dispatchProblems(call);
    const std::string body = encode(dispatch(call));
    // Only the logged copy is masked; the caller receives the body as it was encoded.
    log(call, true, body, fault);
    return body;
}

// Takes a number and records reading problems just as handle does, but never dispatches, so no
// handler runs. The log shows a reply only for a Body fault, the one type here that carries its
// own text.
void Core::recordUnhandled(const Call& call, const Fault& fault) {
    learnSecrets(call);
    m_currentSeq = ++m_seq;
    m_currentName = call.name;
    dispatchProblems(call);
    log(call, false,
        fault.type == FaultType::Body ? std::optional<std::string>(fault.body) : std::nullopt,
        &fault);
}

// With no call to read, kind and name stay blank and the record is stored under an empty name:
// requests returns it when asked for everything, never when filtered by a call name.
void Core::recordRefused(std::optional<Endpoint> endpoint, const std::string& problem) {
    m_currentSeq = ++m_seq;
    m_currentName.clear();
    violation(problem);
    JsonWriter json;
    json.beginObject();
    json.key("seq").value(m_currentSeq);
    json.key("time").value(logTime());
    json.key("endpoint");
    if (endpoint)
        json.value(endpointName(*endpoint));
    else
        json.null();
    json.key("kind").null();
    json.key("name").value("");
    json.key("vars").beginObject().endObject();
    json.key("handled").value(false);
    json.key("reply").null();
    json.key("fault").null();
    json.key("refused").value(masked(problem));
    json.endObject();
    appendLog(std::string(), json.text());
}

void Core::secretValue(const std::string& value) {
    if (value.empty() || value.size() > kLongestSecret || !m_secretValues.insert(value).second)
        return;
    m_secretOrder.push_back(value);
    if (m_secretOrder.size() > kMaxSecrets) {
        m_secretValues.erase(m_secretOrder.front());
        m_secretOrder.pop_front();
    }
}

namespace {

// How many bytes of `text` from `at` spell `secret` in any form encoding:
// each byte as it is, as a %XX escape in either case, or a blank as "+";
// 0 when they do not. A "%" may stand for itself or begin an escape, so both
// readings are tried.
std::size_t spelledAt(std::string_view text, std::size_t at, std::string_view secret) {
    std::size_t pos = at;
    for (std::size_t i = 0; i < secret.size(); ++i) {
        const char ch = secret[i];
        if (pos >= text.size())
            return 0;
        const char t = text[pos];
        const bool escape =
            t == '%' && pos + 2 < text.size() && hexValue(text[pos + 1]) >= 0 &&
            hexValue(text[pos + 2]) >= 0 &&
            static_cast<char>(hexValue(text[pos + 1]) * 16 + hexValue(text[pos + 2])) == ch;
        if (escape && t == ch) {
            const std::string_view rest = secret.substr(i + 1);
            if (const std::size_t n = spelledAt(text, pos + 3, rest); n > 0 || rest.empty())
                return pos + 3 + n - at;
            ++pos;
        } else if (escape) {
            pos += 3;
        } else if (t == ch || (t == '+' && ch == ' ')) {
            ++pos;
        } else {
            return 0;
        }
    }
    return pos - at;
}

} // namespace

// Every known secret in the text, however it is form-encoded, becomes
// "<redacted>". One of fewer than 4 characters is masked only as a whole
// value: as a part it would blot out ordinary digits and words.
std::string Core::masked(std::string text) const {
    constexpr std::size_t kShortest = 4;
    const std::string mask = "<redacted>";
    for (const std::string& secret : m_secretValues) {
        if (text == secret || spelledAt(text, 0, secret) == text.size())
            return mask;
        if (secret.size() < kShortest)
            continue;
        std::string out;
        bool found = false;
        std::size_t copied = 0;
        for (std::size_t at = 0; at < text.size();) {
            const char t = text[at];
            const std::size_t n =
                t == secret[0] || t == '%' || t == '+' ? spelledAt(text, at, secret) : 0;
            if (n == 0) {
                ++at;
                continue;
            }
            out.append(text, copied, at - copied);
            out += mask;
            at += n;
            copied = at;
            found = true;
        }
        if (found) {
            out.append(text, copied, std::string::npos);
            text = std::move(out);
        }
    }
    return text;
}

// The body as it came, in its order and its own encoding, with the value
// of every secret variable blotted out whatever its length.
std::string Core::loggedBody(const Call& call) const {
    std::string out;
    std::size_t start = 0;
    while (start <= call.body.size()) {
        std::size_t end = call.body.find('&', start);
        if (end == std::string::npos)
            end = call.body.size();
        std::string piece = call.body.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        const DecodedForm name = decodeForm(piece.substr(0, equals) + "=");
        if (equals != std::string::npos && !name.pairs.empty() &&
            m_secretVariables.count(name.pairs.front().first))
            piece = piece.substr(0, equals + 1) + "<redacted>";
        if (start > 0)
            out += '&';
        out += piece;
        start = end + 1;
    }
    return masked(out);
}

std::string Core::logTime() const {
    const Clock::TimePoint now = m_clock.now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::string time = Clock::formatLocal(now, "%Y-%m-%dT%H:%M:%S.");
    // Pads to three digits: 7 ms makes 1007, and dropping the first character leaves "007". The
    // inner sum lifts the negative remainder of a time before the epoch, so -1 becomes 999.
    time += std::to_string(1000 + (ms + 1000) % 1000).substr(1);
    return time;
}

// The file gets `whole` (the record with every value whole) when given,
// memory the record as it is, within the ring's count and bytes.
void Core::appendLog(const std::string& name, const std::string& json, const std::string& whole) {
    if (m_logFile.is_open()) {
        m_logFile << (whole.empty() ? json : whole) << '\n';
        m_logFile.flush();
    }
    m_log.push_back(LogEntry{name, json});
    m_logBytes += name.size() + json.size();
    while (!m_log.empty() &&
           (m_log.size() > m_options.logRing || m_logBytes > m_options.logRingBytes)) {
        m_logBytes -= m_log.front().name.size() + m_log.front().json.size();
        m_log.pop_front();
    }
}

namespace {

// A value cut to `longest` bytes, saying how long it was; whole when shorter.
std::string cut(const std::string& text, std::size_t longest) {
    if (text.size() <= longest)
        return text;
    return text.substr(0, longest) + "…<" + std::to_string(text.size()) + " bytes>";
}

} // namespace

std::string Core::record(const Call& call, bool handled, const std::optional<std::string>& body,
                         const Fault* fault, const std::string& time, std::size_t longest) const {
    JsonWriter json;
    json.beginObject();
    json.key("seq").value(m_currentSeq);
    json.key("time").value(time);
    json.key("endpoint").value(endpointName(call.endpoint));
    json.key("kind");
    if (call.kind)
        json.value(kindName(*call.kind));
    else
        json.null();
    json.key("name").value(cut(masked(call.name), longest));
    json.key("vars").beginObject();
    for (const auto& [name, value] : call.vars) {
        json.key(cut(masked(name), longest));
        if (m_secretVariables.count(name))
            json.value("<redacted>");
        else
            json.value(cut(masked(value), longest));
    }
    json.endObject();
    json.key("body").value(cut(loggedBody(call), longest));
    json.key("handled").value(handled);
    json.key("reply");
    if (body)
        json.value(cut(masked(*body), longest));
    else
        json.null();
    json.key("fault");
    if (fault)
        json.value(faultTypeName(fault->type));
    else
        json.null();
    json.endObject();
    return json.text();
}

void Core::log(const Call& call, bool handled, const std::optional<std::string>& body,
               const Fault* fault) {
    const std::size_t longest = m_options.logValueBytes;
    bool anyLong = call.name.size() > longest || call.body.size() > longest ||
                   (body && body->size() > longest);
    for (const auto& [name, value] : call.vars)
        anyLong = anyLong || name.size() > longest || value.size() > longest;
    const std::string time = logTime();
    const std::string kept = record(call, handled, body, fault, time, longest);
    appendLog(call.name.size() > longest ? call.name.substr(0, longest) : call.name, kept,
              anyLong && m_logFile.is_open()
                  ? record(call, handled, body, fault, time, std::string::npos)
                  : std::string());
}

bool Core::setLogFile(const std::string& path) {
    // Closing with no file open sets the stream's fail bit, which a successful open clears again.
    // If the open fails, logging goes on in memory only.
    m_logFile.close();
    m_logFile.open(path, std::ios::out | std::ios::trunc);
    return m_logFile.is_open();
}

std::vector<std::string> Core::requests(const std::string& name) const {
    std::vector<std::string> out;
    for (const LogEntry& entry : m_log)
        if (name.empty() || entry.name == name)
            out.push_back(entry.json);
    return out;
}

std::string Core::violationsJson() const {
    JsonWriter json;
    json.beginArray();
    for (const Violation& v : m_violations)
        json.beginObject()
            .key("seq")
            .value(v.seq)
            .key("name")
            .value(v.name)
            .key("problem")
            .value(masked(v.problem))
            .key("count")
            .value(static_cast<std::int64_t>(v.count))
            .endObject();
    if (m_violationsLeftOut > 0)
        json.beginObject()
            .key("seq")
            .value(std::int64_t(0))
            .key("name")
            .value("")
            .key("problem")
            .value(std::to_string(m_violationsLeftOut) + " more violations, not kept")
            .key("count")
            .value(static_cast<std::int64_t>(m_violationsLeftOut))
            .endObject();
    json.endArray();
    return json.text();
}

std::string Core::stateJson() const {
    return standin::stateJson(m_state, m_clock);
}

void Core::reset() {
    m_state = State{};
    m_faults.clear();
    clearViolations();
    std::deque<LogEntry>().swap(m_log);
    m_logBytes = 0;
    m_clock.setOffsetMs(0);
    m_replyRandom = Random(m_options.seed);
    m_dealRandom = Random(m_options.seed ^ 0x5DEECE66Dull);
    m_seq = 0;
}

ControlResult Core::runControl(const std::string& command, const Call& vars) {
    const auto it = m_controls.find(command);
    if (it == m_controls.end())
        return ControlResult{404, "{\"error\":\"unknown control command\"}"};
    try {
        return it->second(*this, vars);
    } catch (const std::exception& error) {
        return ControlResult::error(error.what());
    }
}

void Core::installControls() {
    control("clock", [](Core& core, const Call& call) {
        // Without an offset the command changes nothing and just reports the clock.
        if (call.has("offset"))
            core.clock().setOffsetMs(
                wholeArg(call, "offset", -Clock::kMaxOffsetMs, Clock::kMaxOffsetMs));
        JsonWriter json;
        json.beginObject()
            .key("offset")
            .value(core.clock().offsetMs())
            .key("now")
            .value(core.clock().stamp())
            .endObject();
        return ControlResult{200, json.text()};
    });
    control("fault", [](Core& core, const Call& call) {
        const std::string name = call.get("name");
        const auto type = faultTypeFromName(call.get("type"));
        const int count = intArg(call, "count", 1, kMaxFaultCount, 1);
        if (name.empty() || !type)
            return ControlResult::error("fault needs a name and a type");
        Fault fault;
        fault.type = *type;
        fault.body = call.get("body");
        // Only a delay needs "ms"; other types ignore it. All arguments are read before
        // injectFault, so a bad one leaves nothing queued.
        if (*type == FaultType::Delay)
            fault.delayMs = wholeArg(call, "ms", 0, kMaxDelayMs);
        core.injectFault(name, count, fault);
        return ControlResult{};
    });
    control("requests", [](Core& core, const Call& call) {
        std::string json = "[";
        bool first = true;
        for (const std::string& record : core.requests(call.get("name"))) {
            if (!first)
                json += ',';
            first = false;
            // Each record is already a JSON object, so it is joined in as raw text; writing it as
            // a string value would quote it.
            json += record;
        }
        json += ']';
        return ControlResult{200, json};
    });
    control("violations", [](Core& core, const Call& call) {
        // The answer is built before the list is cleared, so the caller still gets the violations
        // it removes.
        ControlResult result{200, core.violationsJson()};
        if (call.get("clear") == "1")
            core.clearViolations();
        return result;
    });
    control("state", [](Core& core, const Call&) { return ControlResult{200, core.stateJson()}; });
    control("reset", [](Core& core, const Call&) {
        core.reset();
        return ControlResult{};
    });
}

} // namespace standin
