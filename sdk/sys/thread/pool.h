#pragma once

#include <memory>
#include <span>

#include "sys/base.h"
#include "sys/integers.h"

namespace quillmark::qmkit::sys::thread {

class event_c;

/// A fixed set of worker threads fed from one queue; `parallel_for` is the easy way to use it. Any thread, a running
/// task's included, may push and wait; only the owner starts, joins and stops.
///
/// An exception that leaves a queued task is thrown again by the `wait_events` on its event or, when it has
/// none, by `join` or `stop`.
class pool_c {
public:
    class task_c : public xclass_c<base_c, 0> {
    public:
        virtual void run(void* context) = 0;
        /// True when the pool is to release the task after it has run asynchronously.
        virtual bool delete_after_run() const { return false; }
    };

    /// 0 threads means `cpu_count`. A pool that quits when idle ends the first time no task is left, so its owner
    /// pushes a single root task and joins. `context` is handed to every task.
    explicit pool_c(size_t threads = 0, bool quit_when_idle = false, void* context = nullptr);
    /// Stops the pool.
    ~pool_c();

    size_t threads() const { return threads_; }

    /// Does nothing when started. Should the system give no thread at all, tasks run on the thread that pushes them.
    void start();
    /// Waits for the workers to end by themselves; the pool may then be started again.
    void join();
    /// Lets the workers finish every queued task, then ends them; the pool may then be started again.
    void stop();

    /// Asynchronously: queues the task, and sets `done_event` once it has run. Otherwise: only runs it, here and now.
    /// A pool that is not started ignores the task.
    void push(task_c& task, bool async, event_c* done_event = nullptr);

    /// Hands out as many of the completion events (one per thread) as are free and fit, and tells how many.
    [[nodiscard]] size_t acquire_events(std::span<event_c*> out);
    /// Waits for acquired events and takes them back. A worker runs queued tasks while it waits.
    void wait_events(std::span<event_c* const> events);

private:
    class pimpl_pool_c;

    size_t threads_;
    bool quit_when_idle_;
    void* context_;
    std::unique_ptr<pimpl_pool_c> running_;  ///< Null while not started.
};

}  // namespace quillmark::qmkit::sys::thread
