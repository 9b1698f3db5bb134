#pragma once

#include <memory>
#include <mutex>

// The system's own locks. MinGW builds the standard ones from kernel objects, which makes every wait many times dearer.

namespace quillmark::qmkit::sys::os {

/// For `std::scoped_lock` and `std::unique_lock`; not recursive.
class mutex_c {
public:
    mutex_c();
    ~mutex_c();

    void lock();
    void unlock();

private:
    friend class condition_c;
    struct native_t;
    std::unique_ptr<native_t> native_;
};

class condition_c {
public:
    condition_c();
    ~condition_c();

    /// May also return without having been notified.
    void wait(std::unique_lock<mutex_c>& lock);
    void notify_one();
    void notify_all();

private:
    struct native_t;
    std::unique_ptr<native_t> native_;
};

}  // namespace quillmark::qmkit::sys::os
