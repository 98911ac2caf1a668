#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

namespace standin {

// Where held and delayed requests wait, on a lock of their own so that the
// core stays free for every other request meanwhile.
class HoldGate {
public:
    // Blocks until the request is released (true), or dropped by a reset or
    // the server stopping (false).
    bool hold(const std::string& name);
    // Sleeps, but wakes early (false) when the server stops.
    bool delay(std::int64_t ms);
    // Releases the held requests of one name ("" for all); returns how many.
    int release(const std::string& name);
    int heldCount();
    // Lets every held request go without an answer.
    void dropAll();
    // From now on nothing waits.
    void stop();

private:
    struct Held {
        std::string name;
        bool released = false;
        bool dropped = false;
    };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Held> m_held;
    bool m_stopping = false;
};

} // namespace standin
