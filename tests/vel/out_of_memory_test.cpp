// A program of its own, because it replaces the allocator.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/vel/settings_fixture.h"

namespace {

/// When positive, the allocation that counts it down to zero fails.
std::atomic<int> countdown = 0;
std::atomic<int> live_blocks = 0;

}  // namespace

void* operator new(std::size_t size) {
    void* block = countdown-- == 1 ? nullptr : std::malloc(size);
    if (!block) throw std::bad_alloc();
    ++live_blocks;
    return block;
}

void operator delete(void* block) noexcept {
    if (block) --live_blocks;
    std::free(block);
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }

namespace quillmark::qmkit::vel {
namespace {

using OutOfMemory = test::settings_fixture_c;

TEST_F(OutOfMemory, AnywhereInARunIsReportedAndLeaksNothing) {
    switch_every_stage_on();
    node.set_int(attr::lens_glare_fringe, 50);
    node.set_int(attr::tmap_local_mode, 4);
    constexpr u32 stages = stage::all & ~stage::grain;
    const test::picture_t source = test::picture_t::random(12, 9), expected = processed(source, stages);

    int refusals = 0;
    for (int doomed = 1, survived = false; !survived; ++doomed) {
        test::picture_t picture = source;
        const int blocks = live_blocks;
        countdown = doomed;
        const bool done = process(picture, stages);
        survived = countdown.exchange(0) > 0;

        ASSERT_EQ(live_blocks, blocks) << doomed;
        // The pool gets by without a thread or a queue entry, so a run may still succeed; then it must be right.
        ASSERT_TRUE(done ? picture == expected : !survived) << doomed;
        refusals += !done;
    }
    EXPECT_GT(refusals, 50);
}

}  // namespace
}  // namespace quillmark::qmkit::vel
