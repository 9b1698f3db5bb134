#include "sys/img/half.h"

#include <Imath/half.h>
#include <gtest/gtest.h>

#include <cmath>

namespace quillmark::qmkit::sys::img {
namespace {

TEST(Half, EveryValueWidensAsImathDoesAndComesBack) {
    for (u32 i = 0; i <= 0xFFFF; ++i) {
        const auto bits = static_cast<u16>(i);
        ASSERT_EQ(std::bit_cast<u32>(half_to_float(bits)), std::bit_cast<u32>(imath_half_to_float(bits))) << i;
        ASSERT_EQ(float_to_half(half_to_float(bits)), bits);
    }
}

TEST(Half, TiesRoundAwayFromZero) {
    const std::pair<float, u16> cases[] = {
        {1 + 0x1p-11f, 0x3C01},
        {std::nextafter(1 + 0x1p-11f, 0.0f), 0x3C00},
        {1 + 0x3p-11f, 0x3C02},
        {2 - 0x1p-11f, 0x4000},
        {65519.996f, 0x7BFF},
        {65520, 0x7C00},
        {3e38f, 0x7C00},
        {0x1p-14f - 0x1p-25f, 0x0400},
        {0x5p-25f, 0x0003},
        {0x1p-25f, 0x0001},
        {std::nextafter(0x1p-25f, 0.0f), 0},
        {1e-30f, 0},
    };
    for (const auto& [value, bits] : cases) {
        EXPECT_EQ(float_to_half(value), bits) << value;
        EXPECT_EQ(float_to_half(-value), bits | 0x8000) << value;
    }
    EXPECT_EQ(float_to_half(std::bit_cast<float>(0x7F800001u)), 0x7C01) << "a NaN with only low payload bits";
}

}  // namespace
}  // namespace quillmark::qmkit::sys::img
