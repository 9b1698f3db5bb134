#include "sys/app/startup.h"

#include <gtest/gtest.h>

#include "sys/img/cache.h"
#include "sys/img/theme.h"
#include "sys/sysinfo.h"

namespace quillmark::qmkit::sys {
namespace {

void silent_handler(log_level, const char*, const char*, void*) {}

TEST(Startup, RunsOnceUntilTheShutdownAndThenAgain) {
    startup(silent_handler, L"Ker3");
    startup();
    EXPECT_EQ(log_set_handler(silent_handler), silent_handler);
    EXPECT_TRUE(ui::theme.ready && ui::theme.light && img::cache_c::instance);
    const u64 rate = ticks_per_second();
    EXPECT_GT(rate, 1u);

    shutdown();
    EXPECT_FALSE(ui::theme.ready || img::cache_c::instance);

    startup();
    EXPECT_EQ(log_set_handler(nullptr), log_default_handler);
    EXPECT_TRUE(ui::theme.ready && !ui::theme.light && img::cache_c::instance);
    EXPECT_EQ(ticks_per_second(), rate);
    shutdown();
}

TEST(Startup, ShutdownUndoesNothingThatStartupDidNotDo) {
    ui::theme_init();
    shutdown();
    EXPECT_TRUE(ui::theme.ready);
    ui::theme_shutdown();
}

}  // namespace
}  // namespace quillmark::qmkit::sys
