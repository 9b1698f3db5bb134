#include "sys/thread/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>
#include <vector>

#include "tests/support/rendezvous.h"

namespace quillmark::qmkit::sys::thread {
namespace {

using ranges_t = std::vector<std::pair<size_t, size_t>>;

ranges_t bands_of(pool_c& pool, size_t length) {
    ranges_t ranges(band_count(pool), {99, 99});
    parallel_for(pool, length, [&](band_t band) {
        EXPECT_EQ(band.count, ranges.size());
        ranges.at(band.index) = {band.begin, band.end};
    });
    return ranges;
}

TEST(Parallel, CutsTheSameBandsWhetherOrNotThePoolRuns) {
    pool_c pool(4);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(bands_of(pool, 10), (ranges_t{{0, 2}, {2, 5}, {5, 7}, {7, 10}}));
        EXPECT_EQ(bands_of(pool, 2), (ranges_t{{0, 0}, {0, 1}, {1, 1}, {1, 2}}));
        pool.start();
    }
}

TEST(Parallel, UsesAtMost72Bands) {
    pool_c pool(80);
    pool.start();
    const ranges_t ranges = bands_of(pool, 144);
    ASSERT_EQ(ranges.size(), 72u);
    EXPECT_EQ(ranges.back(), (ranges_t::value_type{142, 144}));
}

TEST(Parallel, RunsAllBandsAtTheSameTime) {
    pool_c pool(8);
    pool.start();
    test::rendezvous_c all_running(8);
    std::atomic<int> met = 0;
    parallel_for(pool, 8, [&](band_t) { met += all_running.arrive_and_wait(); });
    EXPECT_EQ(met, 8) << "Not all eight bands were running at once.";
}

TEST(Parallel, NestedLoopsVisitEveryCellOnce) {
    for (const size_t workers : {1u, 2u, 8u}) {
        pool_c pool(workers);
        pool.start();
        std::vector<int> cells(37 * 11);
        parallel_rows(pool, size_t{37},
                      [&](size_t y) { parallel_rows(pool, size_t{11}, [&](size_t x) { ++cells[y * 11 + x]; }); });
        EXPECT_EQ(std::ranges::count(cells, 1), 37 * 11);
        parallel_rows(pool, -1, [](int) { ADD_FAILURE(); });
    }
}

TEST(Parallel, ThrowsInTheCallerOnceEveryBandHasEnded) {
    pool_c pool(4);
    pool.start();
    std::atomic<int> finished = 0;
    const auto first_fails = [&](band_t band) {
        if (band.index == 0) throw std::bad_alloc();
        ++finished;
    };
    EXPECT_THROW(parallel_for(pool, 4, first_fails), std::bad_alloc);
    EXPECT_EQ(finished, 3);

    parallel_for(pool, 4, [&](band_t) { ++finished; });
    EXPECT_EQ(finished, 7);
    EXPECT_NO_THROW(pool.stop());
}

TEST(Parallel, InvokeRunsBothAtOnceAndThrowsWhenBothHaveEnded) {
    pool_c pool(1);
    pool.start();
    for (const bool kept_fails : {true, false}) {
        test::rendezvous_c both_running(2);
        std::atomic<int> met = 0;
        bool finished = false;
        const auto work = [&](bool fails) {
            met += both_running.arrive_and_wait();
            if (fails) throw std::bad_alloc();
            finished = true;
        };
        const auto handed = [&] { work(!kept_fails); };
        EXPECT_THROW(parallel_invoke(pool, handed, [&] { work(kept_fails); }), std::bad_alloc);
        EXPECT_TRUE(finished);
        EXPECT_EQ(met, 2) << "The two calls did not run at once.";
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::thread
