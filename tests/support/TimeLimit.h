// A time limit of a test's own, for input that could make the program hang: when the limit
// passes before the test ends it, the test process stops with a message naming what hung,
// instead of waiting for the suite's time-out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class TimeLimit {
public:
    TimeLimit(std::chrono::seconds limit, std::string what)
        : m_watch([this, limit, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_ended.wait_for(lock, limit, [this] { return m_done; })) {
                  std::fprintf(stderr, "time limit of %lld s passed: %s\n",
                               static_cast<long long>(limit.count()), what.c_str());
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~TimeLimit() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_watch.join();
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_watch;  // last: it starts once the members it uses are made
};
