#include "Core.h"

#include "ControlArgs.h"
#include "Json.h"
#include "Modules.h"
#include "StateJson.h"
#include "Wire.h"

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

Core::Core(Options options)
    : m_options(std::move(options)), m_clock(m_options.clockSource), m_replyRandom(m_options.seed),
      m_dealRandom(m_options.seed ^ 0x5DEECE66Dull) {
    installControls();
    if (m_options.installModules)
        installModules(*this);
}

void Core::serve(Kind kind, const std::string& name, Handler handler) {
    const std::optional<Kind> expected = protocolKind(name);
    if (!expected || *expected != kind)
        throw std::logic_error("stand-in: \"" + name + "\" registered with the wrong kind");
    m_handlers[name] = Registered{kind, std::move(handler)};
}

void Core::control(const std::string& command, ControlHandler handler) {
    m_controls[command] = std::move(handler);
}

std::optional<Fault> Core::takeFault(const std::string& name) {
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->name != name && it->name != "*")
            continue;
        Fault fault = it->fault;
        if (--it->remaining <= 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

void Core::injectFault(const std::string& name, int count, const Fault& fault) {
    if (count > 0)
        m_faults.push_back(PendingFault{name, count, fault});
}

void Core::violation(const std::string& problem) {
    m_violations.push_back(Violation{m_currentSeq, m_currentName, problem});
}

void Core::violationOutsideCall(const std::string& problem) {
    m_violations.push_back(Violation{0, std::string(), problem});
}

void Core::dispatchProblems(const Call& call) {
    for (const std::string& problem : call.problems)
        violation(problem);
}

Reply Core::dispatch(const Call& call) {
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
    try {
        return it->second.handler(*this, call);
    } catch (const std::exception& error) {
        violation("handler of \"" + call.name + "\" failed: " + error.what());
        return {};
    }
}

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
    learnSecrets(call);
    m_currentSeq = ++m_seq;
    m_currentName = call.name;
    dispatchProblems(call);
    const std::string body = encode(dispatch(call));
    log(call, true, body, fault);
    return body;
}

void Core::recordUnhandled(const Call& call, const Fault& fault) {
    learnSecrets(call);
    m_currentSeq = ++m_seq;
    m_currentName = call.name;
    dispatchProblems(call);
    log(call, false,
        fault.type == FaultType::Body ? std::optional<std::string>(fault.body) : std::nullopt,
        &fault);
}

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
    if (!value.empty())
        m_secretValues.insert(value);
}

// Every known secret in the text, and its percent-encoded form, becomes
// "<redacted>". One of fewer than 4 characters is masked only as a whole
// value: as a part it would blot out ordinary digits and words.
std::string Core::masked(std::string text) const {
    constexpr std::size_t kShortest = 4;
    const std::string mask = "<redacted>";
    for (const std::string& secret : m_secretValues) {
        if (text == secret)
            return mask;
        if (secret.size() < kShortest)
            continue;
        for (const std::string& form : {secret, percentEncode(secret)}) {
            for (std::size_t at = text.find(form); at != std::string::npos;
                 at = text.find(form, at + mask.size()))
                text.replace(at, form.size(), mask);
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
    time += std::to_string(1000 + (ms + 1000) % 1000).substr(1);
    return time;
}

void Core::appendLog(const std::string& name, const std::string& json) {
    if (m_logFile.is_open()) {
        m_logFile << json << '\n';
        m_logFile.flush();
    }
    m_log.push_back(LogEntry{name, json});
    while (m_log.size() > m_options.logRing)
        m_log.pop_front();
}

void Core::log(const Call& call, bool handled, const std::optional<std::string>& body,
               const Fault* fault) {
    JsonWriter json;
    json.beginObject();
    json.key("seq").value(m_currentSeq);
    json.key("time").value(logTime());
    json.key("endpoint").value(endpointName(call.endpoint));
    json.key("kind");
    if (call.kind)
        json.value(kindName(*call.kind));
    else
        json.null();
    json.key("name").value(masked(call.name));
    json.key("vars").beginObject();
    for (const auto& [name, value] : call.vars) {
        json.key(masked(name));
        if (m_secretVariables.count(name))
            json.value("<redacted>");
        else
            json.value(masked(value));
    }
    json.endObject();
    json.key("body").value(loggedBody(call));
    json.key("handled").value(handled);
    json.key("reply");
    if (body)
        json.value(masked(*body));
    else
        json.null();
    json.key("fault");
    if (fault)
        json.value(faultTypeName(fault->type));
    else
        json.null();
    json.endObject();
    appendLog(call.name, json.text());
}

bool Core::setLogFile(const std::string& path) {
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
    m_violations.clear();
    m_log.clear();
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
            json += record;
        }
        json += ']';
        return ControlResult{200, json};
    });
    control("violations", [](Core& core, const Call& call) {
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
