#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace testkit {

// Runs `work` on the calling thread (database connections belong to their thread) while a
// watchdog waits at most `limit`: work that hangs (a read that waits for ever) ends the test
// process with a failure instead of holding the whole run.
template <class Work> void withTimeout(std::chrono::milliseconds limit, const char* what, Work&& work) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, limit, [&] { return done; })) {
            std::fprintf(stderr, "FAILED: %s did not end within %lld ms\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    });
    // Stops the watchdog however the work ends, exceptions included.
    struct Stop {
        std::mutex& mutex;
        std::condition_variable& finished;
        bool& done;
        std::thread& watchdog;
        ~Stop() {
            {
                const std::lock_guard lock(mutex);
                done = true;
            }
            finished.notify_all();
            watchdog.join();
        }
    } stop{mutex, finished, done, watchdog};
    work();
}

} // namespace testkit
