#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace standin {

// The threads that serve the HTTP front's requests (over http, a connection
// with a whole request in, from the lobby; over https, a connection for as
// long as it lasts). A task goes to an idle thread, or to a new one when
// none is idle, until maxThreads run; only past that does it wait for a
// thread to come free. Threads stay once started, so their number is the
// most tasks ever run at once, capped.
class HttpWorkers final : public httplib::TaskQueue {
public:
    explicit HttpWorkers(std::size_t maxThreads);
    ~HttpWorkers() override;

    void enqueue(std::function<void()> task) override;
    // Runs what is queued, then joins every thread.
    void shutdown() override;

private:
    void work();

    const std::size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace standin
