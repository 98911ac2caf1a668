/*
 * Reads whole-number arguments of control commands. Both forms of wholeArg go through
 * optionalWholeArg, which parses and checks the range; they add only what absence means, an error
 * or a fallback, and intArg narrows their result.
 */
#include "ControlArgs.h"

namespace standin {

namespace {

[[noreturn]] void refuse(const std::string& name, const std::string& why, std::int64_t min,
                         std::int64_t max) {
    throw ArgumentError(name + " " + why + ": a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + " is expected");
}

} // namespace

std::optional<std::int64_t> optionalWholeArg(const Call& call, const std::string& name,
                                             std::int64_t min, std::int64_t max) {
    if (!call.has(name))
        return std::nullopt;
    const std::string text = call.get(name);
    const std::optional<std::int64_t> value = parseWhole(text);
    // The quoted text is cut to 40 characters, so a huge argument cannot swell the error message.
    if (!value)
        refuse(name, "\"" + text.substr(0, 40) + "\" is unreadable", min, max);
    if (*value < min || *value > max)
        refuse(name, std::to_string(*value) + " is out of range", min, max);
    return value;
}

std::int64_t wholeArg(const Call& call, const std::string& name, std::int64_t min,
                      std::int64_t max) {
    const std::optional<std::int64_t> value = optionalWholeArg(call, name, min, max);
    if (!value)
        refuse(name, "is missing", min, max);
    return *value;
}

std::int64_t wholeArg(const Call& call, const std::string& name, std::int64_t min, std::int64_t max,
                      std::int64_t fallback) {
    // The fallback replaces only an absent argument, since a bad one has already thrown. It is not
    // checked against the range itself.
    return optionalWholeArg(call, name, min, max).value_or(fallback);
}

int intArg(const Call& call, const std::string& name, int min, int max) {
    return static_cast<int>(wholeArg(call, name, min, max));
}

int intArg(const Call& call, const std::string& name, int min, int max, int fallback) {
    // The fallback is an int as well, so the cast loses nothing even though that value skips the
    // range check.
    return static_cast<int>(wholeArg(call, name, min, max, fallback));
}

} // namespace standin
