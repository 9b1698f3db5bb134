#include "sys/os/sync.h"

#include <windows.h>

namespace quillmark::qmkit::sys::os {

struct mutex_c::native_t {
    SRWLOCK lock = SRWLOCK_INIT;
};

mutex_c::mutex_c() : native_(std::make_unique<native_t>()) {}
mutex_c::~mutex_c() = default;

void mutex_c::lock() { AcquireSRWLockExclusive(&native_->lock); }
void mutex_c::unlock() { ReleaseSRWLockExclusive(&native_->lock); }

struct condition_c::native_t {
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

condition_c::condition_c() : native_(std::make_unique<native_t>()) {}
condition_c::~condition_c() = default;

void condition_c::wait(std::unique_lock<mutex_c>& lock) {
    SleepConditionVariableSRW(&native_->condition, &lock.mutex()->native_->lock, INFINITE, 0);
}
void condition_c::notify_one() { WakeConditionVariable(&native_->condition); }
void condition_c::notify_all() { WakeAllConditionVariable(&native_->condition); }

}  // namespace quillmark::qmkit::sys::os
