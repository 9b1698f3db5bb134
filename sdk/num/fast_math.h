#pragma once

#include <bit>
#include <cmath>
#include <limits>

#include "sys/integers.h"

// Elementary functions for pixel loops. They have no branches, tables or calls, so the loop around
// them vectorises, and they are good to a few units in the last place.
namespace quillmark::qmkit::num {

/// The larger of the two; NaN becomes `low`.
template <class T>
constexpr T at_least(T value, T low) {
    return value > low ? value : low;
}

/// `value` within [low, high]; NaN becomes `low`.
template <class T>
constexpr T limit(T value, T low, T high) {
    const T raised = at_least(value, low);
    return raised < high ? raised : high;
}

/// `value` as an amount of light: neither negative nor infinite, and 0 for NaN.
constexpr float finite_light(float value) { return limit(value, 0.0f, std::numeric_limits<float>::max()); }

/// c0 + c1 x + c2 x^2 + ..., two terms a step, which halves the chain of operations that wait for each other.
template <class... Rest>
constexpr float polynomial(float x, float c0, float c1, Rest... rest) {
    const float linear = c0 + x * c1;
    if constexpr (sizeof...(rest) == 0)
        return linear;
    else if constexpr (sizeof...(rest) == 1)
        return linear + x * x * (rest + ...);
    else
        return linear + x * x * polynomial(x, rest...);
}

/// For positive, normal x. Zero gives -127.
inline float fast_log2(float x) {
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)), where the series of atanh converges quickly.
    const auto bits = std::bit_cast<i32>(x);
    const i32 e = (bits - std::bit_cast<i32>(0.70710678f)) >> 23;
    const auto m = std::bit_cast<float>(bits - (e << 23));
    const float s = (m - 1) / (m + 1);
    return static_cast<float>(e) + s * polynomial(s * s, 2.88539008f, 0.961796694f, 0.577078016f, 0.412198583f);
}

/// Saturates: the result is never zero or infinite.
inline float fast_exp2(float x) {
    x = limit(x, -125.0f, 127.49f);
    const auto biased_exponent = static_cast<i32>(x + 127.5f);
    const float f = x - static_cast<float>(biased_exponent - 127);
    return std::bit_cast<float>(biased_exponent << 23) * polynomial(f, 1.0f, 0.693147181f, 0.240226507f, 0.0555041087f,
                                                                    0.00961812911f, 0.00133335581f, 0.000154035304f);
}

/// For a positive exponent. A base that is not positive gives 0.
inline float fast_pow(float base, float exponent) {
    const float power = fast_exp2(exponent * fast_log2(std::abs(base)));
    return base >= std::numeric_limits<float>::min() ? power : 0.0f;
}

/// sin(2 pi turns), for turns from 0 to a few.
inline float fast_sin_turns(float turns) {
    const float centred = turns - static_cast<float>(static_cast<i32>(turns + 0.5f));
    const float t = std::copysign(0.25f - std::abs(0.25f - std::abs(centred)), centred);
    return t * polynomial(t * t, 6.28318531f, -41.3417022f, 81.6052493f, -76.7058598f, 42.0586939f, -15.0946426f);
}

}  // namespace quillmark::qmkit::num
