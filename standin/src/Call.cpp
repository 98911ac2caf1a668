/*
 * Turns a request body into a routed Call and collects a handler's answer in a Reply. Call::parse
 * decodes the body and hands the pairs to fromPairs, which finds the kind first, since the kind
 * decides which variable holds the name. Faults do not stop the parsing: they gather in
 * `problems`, and routed() tells whether the call can be dispatched.
 */
#include "Call.h"

#include <charconv>

namespace standin {

std::optional<std::int64_t> parseWhole(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12a" stops at the "a" and is refused, and a value too big
    // for 64 bits comes back as an error.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::string Call::get(const std::string& variable, const std::string& fallback) const {
    const auto it = vars.find(variable);
    return it == vars.end() ? fallback : it->second;
}

std::optional<std::int64_t> Call::number(const std::string& variable) const {
    const auto it = vars.find(variable);
    if (it == vars.end())
        return std::nullopt;
    return parseWhole(it->second);
}

Call Call::fromPairs(Endpoint endpoint, Pairs pairs) {
    Call call;
    call.endpoint = endpoint;
    call.pairs = std::move(pairs);
    for (const auto& [name, value] : call.pairs) {
        // emplace keeps the first value of a repeated name; both stay in `pairs`.
        if (!call.vars.emplace(name, value).second)
            call.problems.add("variable \"" + name + "\" sent twice");
    }
    if (endpoint == Endpoint::Entry) {
        call.kind = Kind::Entry;
    } else {
        const auto request = call.vars.find("REQUEST");
        if (request == call.vars.end() || request->second != "dl") {
            call.problems.add("main endpoint call without \"REQUEST\" = \"dl\"");
            call.envelopeOk = false;
        }
        const auto dl = call.vars.find("dlRequest");
        // The condition also assigns: call.kind takes the result and stays empty for an unknown
        // text, which skips the name lookup below.
        if (dl == call.vars.end())
            call.problems.add("main endpoint call without \"dlRequest\"");
        else if (!(call.kind = kindFromDlRequest(dl->second)))
            call.problems.add("unknown \"dlRequest\" \"" + dl->second + "\"");
    }
    if (call.kind) {
        const char* variable = nameVariable(*call.kind);
        const auto it = call.vars.find(variable);
        if (it == call.vars.end() || it->second.empty())
            call.problems.add(std::string("call without a name in \"") + variable + "\"");
        else
            call.name = it->second;
    }
    return call;
}

Call Call::plain(Pairs pairs) {
    Call call;
    call.pairs = std::move(pairs);
    // Here the last value of a repeated name wins and no problem is noted, unlike fromPairs.
    for (const auto& [name, value] : call.pairs)
        call.vars[name] = value;
    return call;
}

Call Call::parse(Endpoint endpoint, std::string_view body) {
    DecodedForm form = decodeForm(body);
    Call call = fromPairs(endpoint, std::move(form.pairs));
    // The body's own faults come first.
    form.problems.append(call.problems);
    call.problems = std::move(form.problems);
    call.body = std::string(body);
    return call;
}

Reply& Reply::set(std::string name, std::string value) {
    // A name already set keeps its position and gets the new value, so set never adds a name
    // twice.
    for (auto& pair : vars) {
        if (pair.first == name) {
            pair.second = std::move(value);
            return *this;
        }
    }
    vars.emplace_back(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::set(std::string name, std::int64_t value) {
    return set(std::move(name), std::to_string(value));
}

Reply Reply::bare(std::string text) {
    Reply reply;
    reply.text = std::move(text);
    return reply;
}

} // namespace standin
