#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The wire forms the stand-in reads and writes: form-encoded request bodies
// and form-encoded replies.
namespace standin {

using Pair = std::pair<std::string, std::string>;
using Pairs = std::vector<Pair>;

struct DecodedForm {
    Pairs pairs;                       // in the order they arrived
    std::vector<std::string> problems; // what was malformed, for the violations list
};

// Standard form decoding: pairs split at "&", name and value at the first
// "=", "+" read as a blank, then percent-decoded. A malformed escape stays as
// it is and is reported, as is a piece without "=" or an empty piece, so a
// faulty client encoder shows up as a violation instead of being guessed at.
DecodedForm decodeForm(std::string_view body);

// Every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex), a blank
// included: the client must not rely on "+".
std::string percentEncode(std::string_view text);

// name=value pairs joined by "&", each side percent-encoded, in the given order.
std::string encodeForm(const Pairs& pairs);

} // namespace standin
