// Hangs where QM_HANG says, "at_start", "in_test", "between_tests" or "at_exit", so that a test can check that the
// watchdog of the main program says where the program was.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

void hang_if(std::string_view place) {
    const char* chosen = std::getenv("QM_HANG");
    while (chosen && chosen == place) std::this_thread::sleep_for(std::chrono::hours(1));
}

struct hang_t {
    hang_t() { hang_if("at_start"); }
    ~hang_t() { hang_if("at_exit"); }
} hang;

TEST(Watched, First) { hang_if("in_test"); }

class Later : public testing::Test {
protected:
    static void SetUpTestSuite() { hang_if("between_tests"); }
};

TEST_F(Later, Second) {}

}  // namespace
