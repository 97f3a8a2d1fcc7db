#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace testkit {

// Runs `work` and waits for it at most `limit`. Work that hangs (a read that waits for
// ever) ends the test process with a failure instead of holding the whole run; its
// exceptions reach the caller.
template <class Work> void withTimeout(std::chrono::milliseconds limit, const char* what, Work&& work) {
    std::packaged_task<void()> task(std::forward<Work>(work));
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    if (done.wait_for(limit) == std::future_status::timeout) {
        std::fprintf(stderr, "FAILED: %s did not end within %lld ms\n", what,
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    worker.join();
    done.get();
}

} // namespace testkit
