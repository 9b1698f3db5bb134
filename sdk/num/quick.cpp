#include "num/quick.h"

#include <algorithm>
#include <cstring>

#include "sys/thread/parallel.h"

namespace quillmark::qmkit::num {
namespace {

using sys::thread::parallel_invoke;
using sys::thread::pool_c;

constexpr size_t insertion_count = 16;
constexpr size_t largest_held_element = 128;

struct run_t {
    const u8* first;
    size_t count;
};

/// A `FixedSize` other than 0 turns every move of an element into one load and one store.
template <size_t FixedSize>
struct xsorter_t {
    size_t given_size;
    quick_c::compare_t compare;
    void* context;

    size_t bytes(size_t count) const { return count * (FixedSize != 0 ? FixedSize : given_size); }
    bool less(const u8* x, const u8* y) const { return compare(x, y, context) < 0; }
    void copy(u8* to, const u8* from, size_t count) const {
        if (count != 0) std::memmove(to, from, bytes(count));
    }

    void insertion_sort(u8* base, size_t count) const {
        for (size_t i = 1; i < count; ++i) {
            u8* const element = base + bytes(i);
            u8* place = element;
            while (place != base && less(element, place - bytes(1))) place -= bytes(1);
            if (place != element) move_back(element, place);
        }
    }

    void move_back(u8* element, u8* place) const {
        if (bytes(1) > largest_held_element) {
            std::rotate(place, element, element + bytes(1));
            return;
        }
        u8 held[largest_held_element];
        copy(held, element, 1);
        std::copy_backward(place, element, element + bytes(1));
        copy(place, held, 1);
    }

    /// Ties go to `a`.
    void merge_serial(u8* out, run_t a, run_t b) const {
        for (; a.count != 0 && b.count != 0; out += bytes(1)) {
            run_t& next = less(b.first, a.first) ? b : a;
            copy(out, next.first, 1);
            next = {next.first + bytes(1), next.count - 1};
        }
        const run_t& rest = a.count != 0 ? a : b;
        copy(out, rest.first, rest.count);
    }

    size_t count_before(run_t run, const u8* pivot) const {
        size_t low = 0;
        for (size_t high = run.count; low < high;) {
            const size_t middle = (low + high) / 2;
            less(run.first + bytes(middle), pivot) ? low = middle + 1 : high = middle;
        }
        return low;
    }

    /// The middle element of the longer run parts the work into two merges that do not meet.
    void merge(u8* out, run_t a, run_t b, pool_c& pool) const {
        if (a.count + b.count < quick_c::parallel_count) return merge_serial(out, a, b);
        if (a.count < b.count) std::swap(a, b);

        const size_t a_before = a.count / 2;
        const u8* const pivot = a.first + bytes(a_before);
        const size_t b_before = count_before(b, pivot);
        const size_t before = a_before + b_before;
        const size_t after = a.count + b.count - before - 1;
        if (std::min(before, after) <= quick_c::parallel_count / 2) return merge_serial(out, a, b);

        copy(out + bytes(before), pivot, 1);
        const auto left = [&] { merge(out, {a.first, a_before}, {b.first, b_before}, pool); };
        const auto right = [&] {
            merge(out + bytes(before + 1), {pivot + bytes(1), a.count - a_before - 1},
                  {b.first + bytes(b_before), b.count - b_before}, pool);
        };
        before > after ? parallel_invoke(pool, right, left) : parallel_invoke(pool, left, right);
    }

    void msort_serial(u8* dst, u8* src, size_t count) const {
        if (count < insertion_count) return copy(dst, src, count), insertion_sort(dst, count);
        const size_t half = count / 2;
        msort_serial(src, dst, half);
        msort_serial(src + bytes(half), dst + bytes(half), count - half);
        merge_serial(dst, {src, half}, {src + bytes(half), count - half});
    }

    void msort(u8* dst, u8* src, size_t count, pool_c& pool) const {
        if (count < quick_c::parallel_count) return msort_serial(dst, src, count);
        const size_t half = count / 2;
        parallel_invoke(
            pool, [&] { msort(src, dst, half, pool); },
            [&] { msort(src + bytes(half), dst + bytes(half), count - half, pool); });
        merge(dst, {src, half}, {src + bytes(half), count - half}, pool);
    }
};

void with_sorter(size_t size, quick_c::compare_t compare, void* context, auto work) {
    switch (size) {
    case 1: return work(xsorter_t<1>{size, compare, context});
    case 2: return work(xsorter_t<2>{size, compare, context});
    case 4: return work(xsorter_t<4>{size, compare, context});
    case 8: return work(xsorter_t<8>{size, compare, context});
    default: return work(xsorter_t<0>{size, compare, context});
    }
}

u8* as_bytes(void* block) { return static_cast<u8*>(block); }

}  // namespace

void quick_c::insertion_sort(void* base, size_t count, size_t size, compare_t compare, void* context) {
    with_sorter(size, compare, context, [&](auto sorter) { sorter.insertion_sort(as_bytes(base), count); });
}

void quick_c::msort_serial(void* dst, void* src, size_t count, size_t size, compare_t compare, void* context) {
    with_sorter(size, compare, context, [&](auto sorter) { sorter.msort_serial(as_bytes(dst), as_bytes(src), count); });
}

void quick_c::msort(void* dst, void* src, size_t count, size_t size, compare_t compare, void* context, pool_c& pool) {
    with_sorter(size, compare, context, [&](auto sorter) { sorter.msort(as_bytes(dst), as_bytes(src), count, pool); });
}

void quick_c::merge(void* dst, const void* src, size_t a_begin, size_t a_end, size_t b_begin, size_t b_end,
                    size_t dst_index, size_t size, compare_t compare, void* context, pool_c& pool) {
    const auto run = [&](size_t begin, size_t end) {
        return run_t{static_cast<const u8*>(src) + begin * size, end - begin};
    };
    with_sorter(size, compare, context, [&](auto sorter) {
        sorter.merge(as_bytes(dst) + dst_index * size, run(a_begin, a_end), run(b_begin, b_end), pool);
    });
}

void quick_c::swap_qwords(void* a, void* b, size_t size) {
    const size_t words = (size + sizeof(u64) - 1) / sizeof(u64);
    std::swap_ranges(as_bytes(a), as_bytes(a) + words * sizeof(u64), as_bytes(b));
}

}  // namespace quillmark::qmkit::num
