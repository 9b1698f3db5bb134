#include "sys/thread/pool.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "sys/os/sync.h"
#include "sys/sysinfo.h"
#include "sys/thread/event.h"
#include "sys/thread/handle.h"

namespace quillmark::qmkit::sys::thread {
namespace {

std::exception_ptr try_run(pool_c::task_c& task, void* context) {
    try {
        task.run(context);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

/// Everything that exists only between a start and the join or stop.
class pool_c::pimpl_pool_c {
public:
    explicit pimpl_pool_c(const pool_c& pool) : pool_(pool), events_(pool.threads_), workers_(pool.threads_) {
        for (event_c& event : events_) free_events_.push_back(&event);
        for (handle_c& worker : workers_) has_workers_ |= worker.start([this] { work(); });
    }

    void push(task_c& task, event_c* done_event) {
        const job_t job{&task, done_event};
        std::unique_lock lock(queue_lock_);
        ++pending_;
        if (!has_workers_ || !enqueue(job)) run(job, lock);
    }

    size_t acquire_events(std::span<event_c*> out) {
        const std::scoped_lock lock(events_lock_);
        const size_t count = std::min(out.size(), free_events_.size());
        for (event_c*& event : out.first(count)) {
            event = free_events_.back();
            free_events_.pop_back();
            event->reset();
        }
        return count;
    }

    void wait_events(std::span<event_c* const> events) {
        std::exception_ptr first_failure;
        for (const event_c* event : events) {
            if (employer_ == this) help_until_set(*event);
            const std::exception_ptr failure = event->wait();
            if (!first_failure) first_failure = failure;
        }
        const std::scoped_lock lock(events_lock_);
        free_events_.insert(free_events_.end(), events.begin(), events.end());
        if (first_failure) std::rethrow_exception(first_failure);
    }

    void quit() {
        const std::scoped_lock lock(queue_lock_);
        quitting_ = true;
        wake_idle_.notify_all();
    }

    /// Answers the first failure of a task that had no event to carry it.
    std::exception_ptr join() {
        for (handle_c& worker : workers_) worker.join();
        return stray_failure_;
    }

private:
    struct job_t {
        task_c* task;
        event_c* done_event;
    };

    bool enqueue(const job_t& job) {
        try {
            queue_.push_back(job);
        } catch (const std::bad_alloc&) {
            return false;
        }
        wake_idle_.notify_one();
        wake_waiting_.notify_all();
        return true;
    }

    void work() {
        employer_ = this;
        run_queue(wake_idle_, [this] { return quitting_ && queue_.empty(); });
    }

    /// If workers merely blocked, all of them could end up waiting for tasks that nobody is left to run.
    void help_until_set(const event_c& event) {
        run_queue(wake_waiting_, [&event] { return event.is_set(); });
    }

    template <class Done>
    void run_queue(os::condition_c& wake, Done done) {
        std::unique_lock lock(queue_lock_);
        while (!done()) {
            if (queue_.empty()) {
                wake.wait(lock);
            } else {
                const job_t job = queue_.front();
                queue_.pop_front();
                run(job, lock);
            }
        }
    }

    /// Runs a pending job, with the queue unlocked meanwhile.
    void run(const job_t& job, std::unique_lock<os::mutex_c>& lock) {
        lock.unlock();
        // Asked beforehand: once the event is set, a task that its owner keeps may be gone.
        const bool release = job.task->delete_after_run();
        std::exception_ptr failure = try_run(*job.task, pool_.context_);
        if (job.done_event) job.done_event->set(std::exchange(failure, nullptr));
        if (release) job.task->release();
        lock.lock();

        if (!stray_failure_) stray_failure_ = std::move(failure);
        wake_waiting_.notify_all();
        if (--pending_ == 0 && pool_.quit_when_idle_) {
            quitting_ = true;
            wake_idle_.notify_all();
        }
    }

    /// The pool that the calling thread is a worker of.
    static inline thread_local const pimpl_pool_c* employer_ = nullptr;

    const pool_c& pool_;

    os::mutex_c queue_lock_;
    os::condition_c wake_idle_;     ///< For workers without a task.
    os::condition_c wake_waiting_;  ///< For workers whose task waits for an event.
    std::deque<job_t> queue_;
    size_t pending_ = 0;  ///< Queued or running; counted under the queue's lock, so never 0 while work is left.
    bool quitting_ = false;
    std::exception_ptr stray_failure_;

    os::mutex_c events_lock_;
    std::vector<event_c> events_;
    std::vector<event_c*> free_events_;

    std::vector<handle_c> workers_;
    bool has_workers_ = false;
};

pool_c::pool_c(size_t threads, bool quit_when_idle, void* context)
    : threads_(threads != 0 ? threads : cpu_count()), quit_when_idle_(quit_when_idle), context_(context) {}

pool_c::~pool_c() {
    if (!running_) return;
    running_->quit();
    running_->join();
}

void pool_c::start() {
    if (!running_) running_ = std::make_unique<pimpl_pool_c>(*this);
}

void pool_c::join() {
    if (!running_) return;
    const std::exception_ptr failure = running_->join();
    running_.reset();
    if (failure) std::rethrow_exception(failure);
}

void pool_c::stop() {
    if (running_) running_->quit();
    join();
}

void pool_c::push(task_c& task, bool async, event_c* done_event) {
    if (!running_) return;
    if (async)
        running_->push(task, done_event);
    else
        task.run(context_);
}

size_t pool_c::acquire_events(std::span<event_c*> out) { return running_ ? running_->acquire_events(out) : 0; }

void pool_c::wait_events(std::span<event_c* const> events) {
    if (running_) running_->wait_events(events);
}

}  // namespace quillmark::qmkit::sys::thread
