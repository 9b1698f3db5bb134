#include "num/quick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "sys/thread/pool.h"

namespace quillmark::qmkit::num {
namespace {

using sys::thread::pool_c;

/// By as many leading bytes as the context says, and never positive.
i32 compare_heads(const void* x, const void* y, void* length) {
    const auto head = [=](const void* at) {
        return std::string_view(static_cast<const char*>(at), *static_cast<size_t*>(length));
    };
    return head(x) < head(y) ? -1 : 0;
}

std::string random_bytes(size_t count) {
    std::string bytes(count, 0);
    std::ranges::generate(bytes,
                          [engine = std::minstd_rand()]() mutable { return static_cast<char>('a' + engine() % 7); });
    return bytes;
}

std::string stably_sorted(std::string_view bytes, size_t size, size_t head) {
    std::vector<std::string_view> elements;
    for (size_t at = 0; at < bytes.size(); at += size) elements.push_back(bytes.substr(at, size));
    std::ranges::stable_sort(elements, {}, [=](std::string_view element) { return element.substr(0, head); });
    std::string sorted;
    for (const std::string_view element : elements) sorted += element;
    return sorted;
}

TEST(Quick, SerialSortsAreStableForEverySizeOfElement) {
    size_t head = 1;
    for (const size_t size : {1, 2, 3, 4, 8, 12, 128, 129}) {
        for (const size_t count : {0, 1, 15, 16, 17, 100}) {
            std::string inserted = random_bytes(count * size), merged = inserted, spare = inserted;
            const std::string expected = stably_sorted(inserted, size, head);
            quick_c::insertion_sort(inserted.data(), count, size, compare_heads, &head);
            quick_c::msort_serial(merged.data(), spare.data(), count, size, compare_heads, &head);
            EXPECT_EQ(inserted, expected) << count << " of " << size;
            EXPECT_EQ(merged, expected) << count << " of " << size;
        }
    }
}

TEST(Quick, TheParallelSortAgreesOnAnyPool) {
    pool_c idle(2), busy(4);
    busy.start();
    for (auto [count, size] : {std::pair<size_t, size_t>{15, 4}, {16383, 4}, {16384, 4}, {16385, 3}, {70001, 8}}) {
        const std::string input = random_bytes(count * size), expected = stably_sorted(input, size, size);
        for (pool_c* const pool : {&idle, &busy}) {
            std::string sorted = input, spare = input;
            quick_c::msort(sorted.data(), spare.data(), count, size, compare_heads, &size, *pool);
            EXPECT_TRUE(sorted == expected) << count;
        }
    }
}

TEST(Quick, MergesRunsOfAnyLengthsIntoTheirPlace) {
    pool_c pool(4);
    pool.start();
    size_t size = 4;
    for (const auto& [a, b] : {std::pair<size_t, size_t>{0, 40000}, {3000, 40000}, {40000, 3000}, {5, 0}}) {
        const std::string input = random_bytes((a + b) * size);
        const std::string runs = "...." + stably_sorted(input.substr(0, a * size), size, size) +
                                 stably_sorted(input.substr(a * size), size, size);
        std::string merged(input.size() + 3 * size, '-');
        quick_c::merge(merged.data(), runs.data(), 1, 1 + a, 1 + a, 1 + a + b, 2, size, compare_heads, &size, pool);
        EXPECT_TRUE(merged == "--------" + stably_sorted(input, size, size) + "----") << a << " and " << b;
    }
}

TEST(Quick, SwapsWholeWords) {
    std::string a(17, 'a'), b(17, 'b');
    quick_c::swap_qwords(a.data(), b.data(), 9);
    EXPECT_EQ(a + b, std::string(16, 'b') + std::string(17, 'a') + 'b');
}

}  // namespace
}  // namespace quillmark::qmkit::num
