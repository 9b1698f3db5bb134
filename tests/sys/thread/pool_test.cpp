#include "sys/thread/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <new>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "sys/thread/event.h"
#include "sys/thread/handle.h"

namespace quillmark::qmkit::sys::thread {
namespace {

/// A task that its owner keeps.
class kept_task_c : public pool_c::task_c {
public:
    explicit kept_task_c(std::function<void()> body) : body_(std::move(body)) {}
    void run(void*) override { body_(); }

private:
    std::function<void()> body_;
};

/// A task that the pool is asked to release; it counts its destruction in the pool's context.
class given_task_c final : public kept_task_c {
public:
    using kept_task_c::kept_task_c;
    ~given_task_c() override {
        if (destroyed_) ++*destroyed_;
    }

    void run(void* context) override {
        destroyed_ = static_cast<std::atomic<int>*>(context);
        kept_task_c::run(context);
    }
    bool delete_after_run() const override { return true; }

private:
    std::atomic<int>* destroyed_ = nullptr;
};

void give(pool_c& pool, std::function<void()> body) {
    pool.push(*make_owned<given_task_c>(std::move(body)).release(), true);
}

/// Raises every element by halving the range, one half on another worker whenever an event is free.
void fork_join(pool_c& pool, std::span<int> visits) {
    if (visits.size() == 1) {
        ++visits[0];
        return;
    }
    const size_t half = visits.size() / 2;
    kept_task_c left([&] { fork_join(pool, visits.first(half)); });
    std::array<event_c*, 1> event{};
    const size_t acquired = pool.acquire_events(event);
    pool.push(left, acquired != 0, event[0]);
    fork_join(pool, visits.subspan(half));
    pool.wait_events(std::span(event).first(acquired));
}

class PoolOfWorkers : public testing::TestWithParam<size_t> {};
INSTANTIATE_TEST_SUITE_P(, PoolOfWorkers, testing::Values(1, 2, 8));

TEST_P(PoolOfWorkers, StopRunsAndReleasesEveryQueuedTaskOnceAndThePoolRestarts) {
    std::atomic<int> destroyed = 0;
    pool_c pool(GetParam(), false, &destroyed);
    std::vector<int> visits(500);
    for (int round = 1; round <= 2; ++round) {
        pool.start();
        pool.start();
        for (int& count : visits) give(pool, [&count] { ++count; });
        pool.stop();
        EXPECT_EQ(std::ranges::count(visits, round), 500);
        EXPECT_EQ(destroyed, 500 * round);
    }
}

TEST_P(PoolOfWorkers, NestedWaitsEndAndThenTheIdlePoolQuits) {
    pool_c pool(GetParam(), true);
    std::vector<int> visits(3000);
    kept_task_c root([&] { fork_join(pool, visits); });
    pool.start();
    pool.push(root, true);
    pool.join();
    EXPECT_EQ(std::ranges::count(visits, 1), 3000);
}

TEST_P(PoolOfWorkers, QuitsWhenIdleOnlyAfterTheLastDescendant) {
    pool_c pool(GetParam(), true);
    std::atomic<int> leaves = 0;
    std::function<void(int)> spawn = [&](int depth) {
        give(pool, [&, depth] {
            if (depth == 0) ++leaves;
            for (int child = 0; depth > 0 && child < 2; ++child) spawn(depth - 1);
        });
    };
    pool.start();
    spawn(9);
    pool.join();
    EXPECT_EQ(leaves, 512);
}

TEST_P(PoolOfWorkers, LendsOneEventPerWorker) {
    pool_c pool(GetParam());
    pool.start();
    std::array<event_c*, 16> slots{};
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(pool.acquire_events(slots), GetParam());
        const auto events = std::span(slots).first(GetParam());
        EXPECT_EQ(std::set(events.begin(), events.end()).size(), GetParam());
        EXPECT_EQ(pool.acquire_events(std::span(slots).last(1)), 0u);
        for (event_c* event : events) {
            EXPECT_FALSE(event->is_set());
            event->set();
        }
        pool.wait_events(events);
    }
}

TEST(Pool, OneWorkerKeepsThePushOrder) {
    pool_c pool(1);
    std::vector<int> order, expected(200);
    std::iota(expected.begin(), expected.end(), 0);
    event_c all_pushed;
    pool.start();
    give(pool, [&] { all_pushed.wait(); });
    for (const int i : expected) give(pool, [&order, i] { order.push_back(i); });
    all_pushed.set();
    pool.stop();
    EXPECT_EQ(order, expected);
}

TEST(Pool, InlinePushOnlyRunsTheTaskAndOnlyWhenStarted) {
    std::atomic<int> destroyed = 0;
    pool_c pool(2, false, &destroyed);
    std::vector<std::thread::id> runners;
    given_task_c task([&] { runners.push_back(std::this_thread::get_id()); });
    event_c done;

    pool.push(task, false);
    pool.push(task, true);
    pool.start();
    pool.push(task, false, &done);
    pool.stop();
    EXPECT_EQ(runners, std::vector{std::this_thread::get_id()});
    EXPECT_FALSE(done.is_set());
    EXPECT_EQ(destroyed, 0);
}

TEST(Pool, JoinThrowsWhatATaskWithoutAnEventThrew) {
    pool_c pool(2, true);
    pool.start();
    give(pool, [] { throw std::bad_alloc(); });
    EXPECT_THROW(pool.join(), std::bad_alloc);
}

TEST(ThreadHandle, HoldsOneThreadAtATime) {
    handle_c handle;
    int runs = 0;
    EXPECT_FALSE(handle.join());
    EXPECT_TRUE(handle.start([&] { ++runs; }));
    EXPECT_FALSE(handle.start([&] { ++runs; }));
    EXPECT_TRUE(handle.join());
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::thread
