#pragma once

#include "Core.h"

#include <mutex>

namespace standin {

// The core behind its one lock. The HTTP front's worker threads (and anything
// else that runs beside them) reach the core only through with(), so the
// handlers themselves never need to think about threads.
class SharedCore {
public:
    explicit SharedCore(Core::Options options = {}) : m_core(std::move(options)) {}

    template <typename F> decltype(auto) with(F&& f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_core);
    }

private:
    std::mutex m_mutex;
    Core m_core;
};

} // namespace standin
