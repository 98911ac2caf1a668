#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The wire forms the stand-in reads and writes: form-encoded request bodies
// and form-encoded replies.
namespace standin {

using Pair = std::pair<std::string, std::string>;
using Pairs = std::vector<Pair>;

// What was wrong with one request: the first few problems, each once, and a
// count of every one. A body of a million empty pieces is one problem met a
// million times, not a million problems to keep.
class Problems {
public:
    static constexpr std::size_t kListed = 8;    // distinct problems kept
    static constexpr std::size_t kLongest = 512; // characters kept of each

    void add(std::string problem);
    // Every problem met, the repeated and unlisted ones included.
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const std::vector<std::string>& listed() const { return m_listed; }
    std::vector<std::string>::const_iterator begin() const { return m_listed.begin(); }
    std::vector<std::string>::const_iterator end() const { return m_listed.end(); }
    // The problems of `other` after these.
    void append(const Problems& other);

private:
    std::vector<std::string> m_listed;
    std::size_t m_count = 0;
};

struct DecodedForm {
    Pairs pairs;       // in the order they arrived
    Problems problems; // what was malformed, for the violations list
};

// The value of one hex digit of a %XX escape, either case; -1 for any other byte.
int hexValue(char c);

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
