#include "sys/trace.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark::qmkit::sys {
namespace {

struct recorder_c : trace_c {
    void set_color(color_t color) override { shown += format("<%d>", color); }
    void print_text(std::string_view text) override { shown += text; }

    std::string shown;
};

TEST(Trace, PrintsInColourCountsAndFormatsOnlyOnce) {
    recorder_c trace;
    trace.error("%s of %d", "100%s", 3);
    trace.error("b");
    trace.warning("c");
    trace.summary();
    trace.summary();
    EXPECT_EQ(trace.shown,
              "<12>error: 100%s of 3<7><12>error: b<7><13>warning: c<7>"
              "<11>Done! - 2 error(s), 1 warning(s)<7><11>Done! - 0 error(s), 0 warning(s)<7>");
}

TEST(Trace, TicksOncePerPercentCrossed) {
    recorder_c trace;
    trace.tick();
    trace.begin_progress(100, "go");
    progress_t counter{.total = 3};
    for (const u64 expected : {33, 66, 100, 100}) {
        trace.advance(counter, 1);
        EXPECT_EQ(trace.ticks(), expected);
    }
    EXPECT_EQ(counter.done, 3u);

    progress_t unknown;
    trace.advance(unknown, 5);
    EXPECT_EQ(unknown.done, 0u);
    EXPECT_EQ(trace.ticks(), 100u);
    EXPECT_EQ(trace.total(), 100u);
    trace.end_progress("done");
    EXPECT_EQ(trace.total(), 0u);
}

TEST(Trace, TheNullTraceCountsNothing) {
    trace::null_c trace;
    progress_t counter{.total = 2};
    trace.begin_progress(7, "go");
    trace.advance(counter, 1);
    trace.error("a");
    trace.warning("b");
    EXPECT_EQ(trace.total() + trace.ticks() + trace.errors() + trace.warnings(), 0u);
}

}  // namespace
}  // namespace quillmark::qmkit::sys
