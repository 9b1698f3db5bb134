#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys::thread {
class pool_c;
}

namespace quillmark::qmkit::num {

/// Sorts for arrays of plain elements of `size` bytes. They allocate nothing.
class quick_c {
public:
    /// Negative when `x` goes before `y`. The parallel operations call it from several threads at once.
    using compare_t = i32 (*)(const void* x, const void* y, void* context);

    /// From this many elements on the work is shared out, and equal elements no longer keep their order.
    static constexpr size_t parallel_count = 16384;

    /// Stable, in place.
    static void insertion_sort(void* base, size_t count, size_t size, compare_t compare, void* context);

    // The merge sorts need the elements in both buffers. They leave them sorted in `dst`, and `src` in any order.

    /// Stable.
    static void msort_serial(void* dst, void* src, size_t count, size_t size, compare_t compare, void* context);
    static void msort(void* dst, void* src, size_t count, size_t size, compare_t compare, void* context,
                      sys::thread::pool_c& pool);

    /// Merges the sorted runs [a_begin, a_end) and [b_begin, b_end) of `src` into `dst`, from element `dst_index` on.
    static void merge(void* dst, const void* src, size_t a_begin, size_t a_end, size_t b_begin, size_t b_end,
                      size_t dst_index, size_t size, compare_t compare, void* context, sys::thread::pool_c& pool);

    /// Exchanges two blocks whose size is rounded up to whole 8-byte words.
    static void swap_qwords(void* a, void* b, size_t size);
};

}  // namespace quillmark::qmkit::num
