#pragma once

#include "Call.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

// The arguments of control commands, read one strict way for every command.
//
//   const int seat = intArg(call, "seat", 1, 4);         // required
//   const int stake = intArg(call, "stake", 0, 1000, 2); // optional: 2 when absent
//   const std::int64_t ms = wholeArg(call, "ms", 0, kMaxWaitMs);
//   const std::optional<std::int64_t> id = optionalWholeArg(call, "id", 1, kMaxId);
//
// A whole number is an optional "-" and decimal digits, nothing else (no
// blanks, no "+", no exponent, no fraction), and must lie in [min, max]: the
// range a command gives is what keeps every later sum or product of it from
// overflowing. A required argument that is absent, or any argument that is
// present but unreadable (empty included) or out of range, throws
// ArgumentError with the variable, its value and the range;
// Core::runControl answers that with status 400 and {"error": what()}.
namespace standin {

struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The largest value that every id, count and figure of the stand-in's state
// (held as int) can take.
inline constexpr std::int64_t kMaxIntArg = std::numeric_limits<int>::max();

std::int64_t wholeArg(const Call& call, const std::string& name, std::int64_t min,
                      std::int64_t max);
std::int64_t wholeArg(const Call& call, const std::string& name, std::int64_t min, std::int64_t max,
                      std::int64_t fallback);
std::optional<std::int64_t> optionalWholeArg(const Call& call, const std::string& name,
                                             std::int64_t min, std::int64_t max);

// The same within the range of int (min and max are ints, so the value is).
int intArg(const Call& call, const std::string& name, int min, int max);
int intArg(const Call& call, const std::string& name, int min, int max, int fallback);

} // namespace standin
