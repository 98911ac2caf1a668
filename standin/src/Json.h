#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A small JSON writer for the request log, the violations and the state dump.
namespace standin {

// The text as a JSON string literal, quotes included. Valid UTF-8 passes as
// it is; control characters, quote and backslash are escaped; a byte that is
// not part of valid UTF-8 becomes U+FFFD, so the output is always valid JSON
// whatever bytes a client sent.
std::string jsonString(std::string_view text);

// Builds one JSON value left to right. The caller keeps the nesting right;
// commas are placed here.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(std::int64_t(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();
    // Splices text that already is one JSON value.
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return m_out; }

private:
    void separate();

    std::string m_out;
    bool m_needComma = false;
};

} // namespace standin
