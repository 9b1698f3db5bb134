#pragma once

#include "num/instruction_set.h"
#include "sys/integers.h"
#include "sys/thread/parallel.h"

// The loops that carry the pixel work. Their bodies are plain scalar C++; the compiler builds each
// twice, for SSE2 and for AVX2, and the processor decides which one runs. Code that includes this
// header needs the options of `qm_vectorised`.
namespace quillmark::qmkit::num {
namespace detail {

template <class Work>
[[gnu::target("avx2"), gnu::flatten]] void run_avx2(const Work& work) {
    work();
}

template <class Work>
[[gnu::flatten]] void run_sse2(const Work& work) {
    work();
}

}  // namespace detail

/// Calls `work`, which is compiled, with all it inlines, for the widest vectors the processor has.
template <class Work>
void vectorised(const Work& work) {
    uses_avx2() ? detail::run_avx2(work) : detail::run_sse2(work);
}

/// Calls `body(i)` for every i in [begin, end), several at once: no call may depend on another.
/// A body that captures by value keeps its constants in registers.
template <class Index, class Body>
void simd_for(Index begin, Index end, Body body) {
#pragma omp simd
    for (Index i = begin; i < end; ++i) body(i);
}

/// Gives every worker one vectorised call of `body(first, last)` for its band of [0, count).
template <class Index, class Body>
void for_bands(sys::thread::pool_c& pool, Index count, const Body& body) {
    sys::thread::parallel_for(pool, static_cast<size_t>(count), [&](sys::thread::band_t band) {
        if (band.begin == band.end) return;
        vectorised([&] { body(static_cast<Index>(band.begin), static_cast<Index>(band.end)); });
    });
}

/// Calls `body(y)` for every row, vectorised and on the pool.
template <class Body>
void for_rows(sys::thread::pool_c& pool, int height, const Body& body) {
    for_bands(pool, height, [&](int first, int last) {
        for (int y = first; y < last; ++y) body(y);
    });
}

/// `simd_for` over [0, count), on the pool.
template <class Body>
void for_samples(sys::thread::pool_c& pool, size_t count, const Body& body) {
    for_bands(pool, count, [&](size_t first, size_t last) { simd_for(first, last, body); });
}

}  // namespace quillmark::qmkit::num
