#pragma once

#include <bit>

#include "sys/integers.h"

namespace quillmark::qmkit::sys::img {

/// Widens IEEE 754 binary16 exactly; infinities and NaNs keep their sign and payload.
constexpr float half_to_float(u16 half) {
    const u32 sign = (half & 0x8000u) << 16;
    const u32 magnitude = half & 0x7FFFu;
    if (magnitude < 0x0400u) {
        const float subnormal = static_cast<float>(magnitude) * 0x1p-24f;
        return std::bit_cast<float>(sign | std::bit_cast<u32>(subnormal));
    }
    const u32 rebias = magnitude >= 0x7C00u ? 255 - 31 : 127 - 15;
    return std::bit_cast<float>(sign | ((magnitude << 13) + (rebias << 23)));
}

/// Rounds to the nearest binary16 with ties away from zero (not to even); a NaN stays a NaN.
constexpr u16 float_to_half(float value) {
    constexpr u32 infinity = 0x7C00;
    constexpr u32 half_unit = 0x1000;  // of the 13 fraction bits that are dropped
    const u32 bits = std::bit_cast<u32>(value);
    const u32 exponent = bits >> 23 & 0xFF;
    const u32 fraction = bits & 0x7FFFFF;

    u32 half = 0;
    if (exponent == 255) {
        half = infinity | fraction >> 13;
        if (fraction != 0 && half == infinity) half |= 1;
    } else if (exponent > 112) {
        half = (((exponent - 112) << 23 | fraction) + half_unit) >> 13;
        if (half > infinity) half = infinity;
    } else if (const u32 shift = 113 - exponent; shift < 24) {
        half = (((fraction | 0x800000) >> shift) + half_unit) >> 13;
    }
    return static_cast<u16>((bits >> 16 & 0x8000) | half);
}

}  // namespace quillmark::qmkit::sys::img
