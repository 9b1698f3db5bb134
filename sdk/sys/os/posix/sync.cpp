#include "sys/os/sync.h"

#include <pthread.h>

namespace quillmark::qmkit::sys::os {

struct mutex_c::native_t {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
};

mutex_c::mutex_c() : native_(std::make_unique<native_t>()) {}
mutex_c::~mutex_c() { pthread_mutex_destroy(&native_->lock); }

void mutex_c::lock() { pthread_mutex_lock(&native_->lock); }
void mutex_c::unlock() { pthread_mutex_unlock(&native_->lock); }

struct condition_c::native_t {
    pthread_cond_t condition = PTHREAD_COND_INITIALIZER;
};

condition_c::condition_c() : native_(std::make_unique<native_t>()) {}
condition_c::~condition_c() { pthread_cond_destroy(&native_->condition); }

void condition_c::wait(std::unique_lock<mutex_c>& lock) {
    pthread_cond_wait(&native_->condition, &lock.mutex()->native_->lock);
}
void condition_c::notify_one() { pthread_cond_signal(&native_->condition); }
void condition_c::notify_all() { pthread_cond_broadcast(&native_->condition); }

}  // namespace quillmark::qmkit::sys::os
