#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// How the HTTP front mistreats a request, for tests of the phones' failure
// paths. Which of them the core handles is part of each one's meaning.
enum class FaultType {
    Http500,    // not handled; status 500, empty body
    Close,      // not handled; the connection is closed before a full reply
    Delay,      // handled after delayMs, answered normally
    Hold,       // waits until released, then handled and answered normally
    Body,       // not handled; answered 200 with body exactly
    Unanswered, // handled, then the connection is closed without the reply
};

struct Fault {
    FaultType type = FaultType::Http500;
    std::int64_t delayMs = 0;
    std::string body;
};

const char*
faultTypeName(FaultType type); // "http500", "close", "delay", "hold", "body", "unanswered"
std::optional<FaultType> faultTypeFromName(std::string_view name);

} // namespace standin
