#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace standin {

// The stand-in's idea of now: the system time plus an offset a test sets, so
// a test can move the server to another day or hour without waiting. Server
// times go out in local time, as the phones expect.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    // The source is the system clock unless a test of the core fixes it.
    explicit Clock(Source source = [] { return std::chrono::system_clock::now(); });

    TimePoint now() const;
    // Milliseconds since the epoch, on this clock.
    std::int64_t nowMs() const;

    // The furthest a test may move the clock either way (about a hundred
    // years): now plus the offset then stays far inside every time type used,
    // nanosecond time points included.
    static constexpr std::int64_t kMaxOffsetMs = 100LL * 366 * 24 * 3600 * 1000;

    // Clamped to kMaxOffsetMs either way.
    void setOffsetMs(std::int64_t offset) {
        m_offsetMs = offset < -kMaxOffsetMs ? -kMaxOffsetMs
                                            : (offset > kMaxOffsetMs ? kMaxOffsetMs : offset);
    }
    std::int64_t offsetMs() const { return m_offsetMs; }

    // strftime-style text of the given time in local time.
    static std::string formatLocal(TimePoint when, const char* format);
    // "yyyyMMddHHmmss" of now, local time.
    std::string stamp() const;
    // "yyyyMMdd" of now, local time.
    std::string dateStamp() const;

private:
    Source m_source;
    std::int64_t m_offsetMs = 0;
};

} // namespace standin
