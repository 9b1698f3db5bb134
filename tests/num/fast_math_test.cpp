#include "num/fast_math.h"

#include <gtest/gtest.h>

#include <numbers>

#include "num/lut.h"

namespace quillmark::qmkit::num {
namespace {

TEST(FastMath, FollowsTheLibraryOverTheWholeRange) {
    for (float x = -124; x < 127; x += 0.0371f) {
        const double power = std::exp2(double{x});
        ASSERT_NEAR(fast_exp2(x) / power, 1, 5e-7) << x;
        ASSERT_NEAR(fast_log2(static_cast<float>(power)), x, 2e-7 * std::max(1.0f, std::abs(x))) << x;
    }
    for (float turns = 0; turns < 1.25f; turns += 0.00137f)
        ASSERT_NEAR(fast_sin_turns(turns), std::sin(2 * std::numbers::pi * turns), 5e-7) << turns;
}

TEST(FastMath, PowersKeepBlackAndWhiteAndNeverOverflow) {
    EXPECT_EQ(fast_pow(0, 0.45f), 0);
    EXPECT_EQ(fast_pow(-3, 2.2f), 0);
    EXPECT_EQ(fast_pow(1, 2.2f), 1);
    EXPECT_TRUE(std::isfinite(fast_pow(1e30f, 2)));
    EXPECT_GT(fast_pow(1e30f, 2), 1e38f);
}

TEST(LutPosition, StaysInsideTheTable) {
    const struct {
        float value;
        int count;
        lut_position_t expected;
    } cases[] = {
        {0.5f, 1024, {511, 512, 0.5f}}, {0, 1024, {0, 0, 0}}, {-1, 1024, {0, 0, 0}}, {1, 1024, {1023, 1023, 0}},
        {1e38f, 1024, {1023, 1023, 0}}, {NAN, 8, {0, 0, 0}},  {0.5f, 1, {0, 0, 0}},  {0.5f, 0, {0, 0, 0}}};
    for (const auto& [value, count, expected] : cases) {
        const lut_position_t at = lut_position(value, count);
        EXPECT_EQ(std::tuple(at.i0, at.i1, at.t), std::tuple(expected.i0, expected.i1, expected.t)) << value;
    }
}

}  // namespace
}  // namespace quillmark::qmkit::num
