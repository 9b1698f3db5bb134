// The main program of every GoogleTest program. A watchdog stops the program shortly before the test runner would, so
// that a test case which hangs is reported by its name, where the brief output would show nothing at all.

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

/// Lives until the process ends, since its thread may still look at it while the static objects are destroyed.
class watchdog_c {
public:
    explicit watchdog_c(std::chrono::seconds limit) : limit_(limit), deadline_(steady_t::now() + limit) {}

    void started(const testing::TestInfo& test) {
        const std::scoped_lock lock(lock_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        started_ = steady_t::now();
    }

    void ended() {
        const std::scoped_lock lock(lock_);
        running_.clear();
    }

    [[noreturn]] void watch() {
        while (steady_t::now() < deadline_) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const std::scoped_lock lock(lock_);
        const auto seconds = [](auto duration) {
            return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
        };
        if (running_.empty()) {
            std::fprintf(stderr, "\nThe program ran past its limit of %lld s between two tests.\n", seconds(limit_));
        } else {
            std::fprintf(stderr, "\nThe program ran past its limit of %lld s in %s, which had run for %lld s.\n",
                         seconds(limit_), running_.c_str(), seconds(steady_t::now() - started_));
        }
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

private:
    const std::chrono::seconds limit_;
    const steady_t::time_point deadline_;
    quillmark::qmkit::sys::os::mutex_c lock_;
    std::string running_;
    steady_t::time_point started_;
};

class listener_c final : public testing::EmptyTestEventListener {
public:
    explicit listener_c(watchdog_c& watchdog) : watchdog_(watchdog) {}
    void OnTestStart(const testing::TestInfo& test) override { watchdog_.started(test); }
    void OnTestEnd(const testing::TestInfo&) override { watchdog_.ended(); }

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

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    static watchdog_c* const watchdog = new watchdog_c(time_limit());
    testing::UnitTest::GetInstance()->listeners().Append(new listener_c(*watchdog));  // the listeners own it
    std::thread([] { watchdog->watch(); }).detach();
    return RUN_ALL_TESTS();
}
