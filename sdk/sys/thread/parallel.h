#pragma once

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

}  // namespace quillmark::qmkit::sys::thread
