#include "HttpWorkers.h"

#include <system_error>

namespace standin {

HttpWorkers::HttpWorkers(std::size_t maxThreads) : m_maxThreads(maxThreads < 1 ? 1 : maxThreads) {}

HttpWorkers::~HttpWorkers() {
    shutdown();
}

void HttpWorkers::enqueue(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
    // Idle threads already woken for earlier tasks are not free for this one.
    if (!m_stopping && m_tasks.size() > m_idle && m_threads.size() < m_maxThreads) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had now: the task waits for a running one.
        }
    }
    m_wake.notify_one();
}

void HttpWorkers::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void HttpWorkers::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            --m_idle;
            if (m_tasks.empty())
                return; // stopping, nothing left to run
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

} // namespace standin
