// The main program of every GoogleTest program. A watchdog stops the program shortly before the test runner would, so
// that a hang is reported by where it happened, where the brief output would show nothing at all: in the test case by
// its name, between two of them, or while the program starts or exits. Windows ends the watchdog's thread with all
// others before it unloads the modules at exit, so a hang after that, or in the loader before any static object is
// made, is the one that the output still leaves unnamed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "sys/os/sync.h"

namespace {

using steady_t = std::chrono::steady_clock;

/// Lives until the process ends, since its thread goes on watching while the static objects are destroyed.
class watchdog_c {
public:
    static watchdog_c& start(std::chrono::seconds limit) {
        watchdog_c* const watchdog = new watchdog_c(limit);
        std::thread([watchdog] { watchdog->watch(); }).detach();
        return *watchdog;
    }

    void started(const testing::TestInfo& test) {
        const std::scoped_lock lock(lock_);
        test_ = std::string(test.test_suite_name()) + "." + test.name();
        stage_ = stage::in_test;
        started_ = steady_t::now();
    }

    void ended() { set_stage(stage::between_tests); }
    void exiting() { set_stage(stage::exiting); }

private:
    enum class stage { starting, in_test, between_tests, exiting };

    explicit watchdog_c(std::chrono::seconds limit) : limit_(limit), deadline_(steady_t::now() + limit) {}

    void set_stage(stage now) {
        const std::scoped_lock lock(lock_);
        stage_ = now;
    }

    [[noreturn]] void watch() {
        while (steady_t::now() < deadline_) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const std::scoped_lock lock(lock_);
        std::fprintf(stderr, "\nThe program ran past its limit of %lld s %s.\n", seconds(limit_), place().c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::string place() const {
        switch (stage_) {
        case stage::starting: return "before its first test, in start-up (static construction)";
        case stage::in_test:
            return "in " + test_ + ", which had run for " + std::to_string(seconds(steady_t::now() - started_)) + " s";
        case stage::between_tests: return "between two tests, after " + test_;
        case stage::exiting: return "after its last test, at exit (static destruction, thread joins)";
        }
        return {};
    }

    static long long seconds(steady_t::duration duration) {
        return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    }

    const std::chrono::seconds limit_;
    const steady_t::time_point deadline_;
    quillmark::qmkit::sys::os::mutex_c lock_;
    stage stage_ = stage::starting;
    std::string test_;
    steady_t::time_point started_;
};

class listener_c final : public testing::EmptyTestEventListener {
public:
    explicit listener_c(watchdog_c& watchdog) : watchdog_(watchdog) {}
    void OnTestStart(const testing::TestInfo& test) override { watchdog_.started(test); }
    void OnTestEnd(const testing::TestInfo&) override { watchdog_.ended(); }
    void OnTestProgramEnd(const testing::UnitTest&) override { watchdog_.exiting(); }

private:
    watchdog_c& watchdog_;
};

/// The seconds that the test runner gives this program, less a margin in which it hears of the failure.
std::chrono::seconds time_limit() {
    constexpr long margin = 10, fallback = 300;
    const char* text = std::getenv("QM_TEST_TIMEOUT");
    const long seconds = text ? std::strtol(text, nullptr, 10) : fallback;
    return std::chrono::seconds(seconds > 2 * margin ? seconds - margin : std::max(seconds, 1L));
}

/// Holds the watchdog without owning it. Made first, so that it watches the other static objects being made too.
struct watched_t {
    watchdog_c& watchdog = watchdog_c::start(time_limit());
};
[[gnu::init_priority(101)]] const watched_t watched;

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new listener_c(watched.watchdog));  // the listeners own it
    return RUN_ALL_TESTS();
}
