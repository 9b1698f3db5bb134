#pragma once

#include <exception>
#include <functional>

#include "sys/integers.h"
#include "sys/thread/pool.h"

namespace quillmark::qmkit::sys::thread {

inline constexpr size_t max_bands = 72;

/// One share of a parallel loop: number `index` of `count`, covering the items [begin, end).
struct band_t {
    size_t index, count;
    size_t begin, end;
};

/// The number of bands of every loop on this pool: one per worker, at most `max_bands`.
size_t band_count(const pool_c& pool);

/// Cuts `length` rows (or columns, or samples) into bands, band i of n starting at length * i / n, and runs `body`
/// once for each, empty ones included. Returns when all have ended; an exception from a body is thrown again here.
/// Loops may nest. On a pool that is not started, or has no event free, the bands run on the calling thread.
void parallel_for(pool_c& pool, size_t length, const std::function<void(band_t)>& body);

/// The same loop for a body that takes one row at a time, counted in the type of `rows`.
template <class Index, class Body>
void parallel_rows(pool_c& pool, Index rows, Body&& body) {
    parallel_for(pool, rows > 0 ? static_cast<size_t>(rows) : 0, [&body](band_t band) {
        for (size_t row = band.begin; row < band.end; ++row) body(static_cast<Index>(row));
    });
}

/// Runs `kept` on this thread while a worker runs `handed`, or one after the other when the pool has no event free.
/// Returns when both have ended; an exception from either is thrown again here.
template <class Handed, class Kept>
void parallel_invoke(pool_c& pool, Handed handed, Kept kept) {
    event_c* done[1];
    if (pool.acquire_events(done) == 0) return kept(), handed();

    struct task_t final : pool_c::task_c {
        explicit task_t(Handed& routine) : body(routine) {}
        void run(void*) override { body(); }
        Handed& body;
    } task(handed);
    pool.push(task, true, done[0]);

    std::exception_ptr failure;
    try {
        kept();
    } catch (...) {
        failure = std::current_exception();
    }
    pool.wait_events(done);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace quillmark::qmkit::sys::thread
