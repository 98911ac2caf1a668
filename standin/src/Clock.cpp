/*
 * Reads the time source and adds the offset afresh on each call, so a changed offset shows at once
 * in both the millisecond count and the local-time texts.
 */
#include "Clock.h"

#include <ctime>

namespace standin {

Clock::Clock(Source source) : m_source(std::move(source)) {}

Clock::TimePoint Clock::now() const {
    return m_source() + std::chrono::milliseconds(m_offsetMs);
}

std::int64_t Clock::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

std::string Clock::formatLocal(TimePoint when, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[64];
    // strftime returns 0 when the text does not fit the 64 bytes, which gives an empty string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

std::string Clock::stamp() const {
    return formatLocal(now(), "%Y%m%d%H%M%S");
}

std::string Clock::dateStamp() const {
    return formatLocal(now(), "%Y%m%d");
}

} // namespace standin
