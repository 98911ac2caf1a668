#pragma once

#include "Protocol.h"
#include "Wire.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// One request as the core sees it: where it came, how it was routed and its
// decoded variables.
struct Call {
    Endpoint endpoint = Endpoint::Entry;
    std::optional<Kind> kind; // none when the envelope does not name a kind
    std::string name;         // the value of "storeprocedure" or "query"
    Pairs pairs;              // as they arrived
    std::string body;         // the request body as it came on the wire (parse only)
    std::map<std::string, std::string> vars;
    Problems problems;      // envelope faults, each a violation
    bool envelopeOk = true; // false: the fixed variables are wrong, nothing is dispatched

    bool routed() const { return envelopeOk && kind.has_value() && !name.empty(); }
    bool has(const std::string& variable) const { return vars.count(variable) != 0; }
    // The value of a variable, or fallback when it was not sent.
    std::string get(const std::string& variable, const std::string& fallback = {}) const;
    // The variable read as a whole decimal number (optional sign, digits only).
    std::optional<std::int64_t> number(const std::string& variable) const;

    // Routes a request body exactly as the phones address the server.
    static Call parse(Endpoint endpoint, std::string_view body);
    // The same from variables already decoded (tests of the core use this).
    static Call fromPairs(Endpoint endpoint, Pairs pairs);
    // Only the variables, unrouted: the arguments of a control command.
    static Call plain(Pairs pairs);
};

// What a handler answers: form variables (sent in a shuffled order) or a bare
// text sent exactly as it is ("1" for the account calls).
struct Reply {
    Pairs vars;
    std::optional<std::string> text;

    Reply& set(std::string name, std::string value);
    Reply& set(std::string name, const char* value) {
        return set(std::move(name), std::string(value));
    }
    Reply& set(std::string name, std::int64_t value);
    Reply& set(std::string name, int value) { return set(std::move(name), std::int64_t(value)); }
    static Reply bare(std::string text);
};

// Whole decimal number of a text: optional "-", digits only, no blanks, fits
// 64 bits. Anything else is no number.
std::optional<std::int64_t> parseWhole(std::string_view text);

} // namespace standin
