#pragma once

#include <exception>
#include <mutex>
#include <utility>

#include "sys/os/sync.h"

namespace quillmark::qmkit::sys::thread {

/// A manual-reset event, not set at first. A waiter may destroy it as soon as it has seen it set.
class event_c {
public:
    /// `failure` is the exception, if any, that ended the work which the event stands for.
    void set(std::exception_ptr failure = nullptr) {
        const std::scoped_lock lock(lock_);
        set_ = true;
        failure_ = std::move(failure);
        changed_.notify_all();
    }

    void reset() {
        const std::scoped_lock lock(lock_);
        set_ = false;
        failure_ = nullptr;
    }

    bool is_set() const {
        const std::scoped_lock lock(lock_);
        return set_;
    }

    /// Blocks until the event is set, and answers the failure that it was set with.
    std::exception_ptr wait() const {
        std::unique_lock lock(lock_);
        while (!set_) changed_.wait(lock);
        return failure_;
    }

private:
    mutable os::mutex_c lock_;
    mutable os::condition_c changed_;
    bool set_ = false;
    std::exception_ptr failure_;
};

}  // namespace quillmark::qmkit::sys::thread
