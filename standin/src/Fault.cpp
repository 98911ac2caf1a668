/*
 * Searches one table in both directions, so the name logged for a fault is the one that selects
 * it.
 */
#include "Fault.h"

namespace standin {

namespace {
constexpr std::pair<FaultType, std::string_view> kNames[] = {
    {FaultType::Http500, "http500"}, {FaultType::Close, "close"},
    {FaultType::Delay, "delay"},     {FaultType::Hold, "hold"},
    {FaultType::Body, "body"},       {FaultType::Unanswered, "unanswered"},
};
} // namespace

const char* faultTypeName(FaultType type) {
    // data() serves as a C string only because each name views a whole literal, with its
    // terminator behind it.
    for (const auto& [t, name] : kNames)
        if (t == type)
            return name.data();
    return "?";
}

std::optional<FaultType> faultTypeFromName(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name)
            return t;
    return std::nullopt;
}

} // namespace standin
