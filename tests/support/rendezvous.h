#pragma once

#include <chrono>
#include <mutex>
#include <thread>

#include "sys/os/sync.h"

namespace quillmark::qmkit::test {

/// Lets a number of threads meet: each that arrives waits for all the others. Built on the SDK's own lock and a
/// bounded poll, since the standard latch of MinGW waits on an atomic that can lose a wake-up.
class rendezvous_c {
public:
    explicit rendezvous_c(int parties) : missing_(parties) {}

    /// False when the others have not all arrived within the limit, which is far beyond any wait of a sound program.
    [[nodiscard]] bool arrive_and_wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        arrive();
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!all_arrived()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool all_arrived() const {
        const std::scoped_lock lock(lock_);
        return missing_ <= 0;
    }

private:
    void arrive() {
        const std::scoped_lock lock(lock_);
        --missing_;
    }

    mutable sys::os::mutex_c lock_;
    int missing_;
};

}  // namespace quillmark::qmkit::test
