/*
 * Translates between form-encoded text and name/value pairs, and keeps a bounded record of what
 * was malformed on the way in. Decoding never gives up: decodeForm splits the body, formDecode
 * undoes the escapes of each side, and faults go to Problems while the pairs are still returned.
 * Encoding is the stricter direction, since encodeForm escapes both sides through percentEncode
 * and so never writes a "+".
 */
#include "Wire.h"

#include <algorithm>

namespace standin {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Only ever sets `malformed`, never clears it, so one flag can serve the name and the value of a
// pair. "%41" gives 4 * 16 + 1 = 65, "A"; in "%4" at the end of the text the missing digit counts
// as -1, and both characters are kept as they are.
std::string formDecode(std::string_view text, bool& malformed) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                malformed = true;
                out += c;
            } else {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void Problems::add(std::string problem) {
    ++m_count;
    // Cut before the search below, so that long problems alike in their first kLongest bytes count
    // as one in the list.
    if (problem.size() > kLongest)
        problem = problem.substr(0, kLongest) + "…";
    if (m_listed.size() < kListed &&
        std::find(m_listed.begin(), m_listed.end(), problem) == m_listed.end())
        m_listed.push_back(std::move(problem));
}

void Problems::append(const Problems& other) {
    for (const std::string& problem : other.m_listed)
        if (m_listed.size() < kListed &&
            std::find(m_listed.begin(), m_listed.end(), problem) == m_listed.end())
            m_listed.push_back(problem);
    // Adds the full count of the other, including the problems its list had no room for.
    m_count += other.m_count;
}

DecodedForm decodeForm(std::string_view body) {
    DecodedForm form;
    if (body.empty())
        return form;
    std::size_t start = 0;
    // With "<=" a trailing "&" still yields its empty piece: for "a=1&" the second round starts at
    // 4, the size, and reports it. The last piece sets start to size + 1, which ends the loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view piece = body.substr(start, end - start);
        if (piece.empty()) {
            form.problems.add("empty piece in the form body");
        } else {
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                form.problems.add("form piece without \"=\"");
            bool malformed = false;
            std::string name = formDecode(piece.substr(0, eq), malformed);
            std::string value = eq == std::string_view::npos
                                    ? std::string()
                                    : formDecode(piece.substr(eq + 1), malformed);
            if (malformed)
                form.problems.add("malformed percent escape in \"" + name + "\"");
            form.pairs.emplace_back(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return form;
}

std::string percentEncode(std::string_view text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the cast a byte above 0x7F could be negative, and the shift below would index
        // before the digits. Byte 0xE9 gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string encodeForm(const Pairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // After the first pair `out` holds at least "=", so the separator is right even when a
        // name and value are both empty.
        if (!out.empty())
            out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

} // namespace standin
