/*
 * Parks request threads on one mutex and condition variable until another thread lets them go.
 * Releasing and dropping only flag the list entries and notify; each woken thread erases its own
 * entry. Stopping sets a flag that stays set, ending present and later waits.
 */
#include "HoldGate.h"

namespace standin {

bool HoldGate::hold(const std::string& name) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopping)
        return false;
    // A list keeps this iterator valid while other threads add and erase entries.
    auto it = m_held.insert(m_held.end(), Held{name});
    m_changed.wait(lock, [&] { return it->released || it->dropped || m_stopping; });
    // Stopping wins over a release that came just before it.
    const bool released = it->released && !m_stopping;
    m_held.erase(it);
    return released;
}

bool HoldGate::delay(std::int64_t ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_stopping; });
}

int HoldGate::release(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    for (Held& held : m_held) {
        if (!held.released && !held.dropped && (name.empty() || held.name == name)) {
            held.released = true;
            ++count;
        }
    }
    m_changed.notify_all();
    return count;
}

int HoldGate::heldCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    int count = 0;
    // Entries already flagged may linger until their threads wake, so they are not counted.
    for (const Held& held : m_held)
        count += held.released || held.dropped ? 0 : 1;
    return count;
}

void HoldGate::dropAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Held& held : m_held)
        held.dropped = true;
    m_changed.notify_all();
}

void HoldGate::stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_changed.notify_all();
}

} // namespace standin
