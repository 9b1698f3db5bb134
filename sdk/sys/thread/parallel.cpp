#include "sys/thread/parallel.h"

#include <algorithm>
#include <array>
#include <span>

namespace quillmark::qmkit::sys::thread {
namespace {

/// Runs the bands from `first` up to `last`.
class task_bands_c final : public pool_c::task_c {
public:
    void run(void*) override {
        for (size_t i = first; i < last; ++i) (*body)({i, count, length * i / count, length * (i + 1) / count});
    }

    const std::function<void(band_t)>* body = nullptr;
    size_t length = 0, count = 0;
    size_t first = 0, last = 0;
};

}  // namespace

size_t band_count(const pool_c& pool) { return std::min(pool.threads(), max_bands); }

void parallel_for(pool_c& pool, size_t length, const std::function<void(band_t)>& body) {
    const size_t bands = band_count(pool);
    std::array<event_c*, max_bands> events;
    const size_t acquired = pool.acquire_events(std::span(events).first(bands));

    // With too few events a task takes several bands, so that results never depend on how busy the pool is.
    std::array<task_bands_c, max_bands> tasks;
    const size_t task_count = std::max<size_t>(acquired, 1);
    for (size_t i = 0; i < task_count; ++i) {
        task_bands_c& task = tasks[i];
        task.body = &body;
        task.length = length;
        task.count = bands;
        task.first = bands * i / task_count;
        task.last = bands * (i + 1) / task_count;
    }
    if (acquired == 0) return tasks[0].run(nullptr);

    for (size_t i = 0; i < acquired; ++i) pool.push(tasks[i], true, events[i]);
    pool.wait_events(std::span(events).first(acquired));
}

}  // namespace quillmark::qmkit::sys::thread
