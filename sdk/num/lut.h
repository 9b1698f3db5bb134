#pragma once

#include "num/fast_math.h"

namespace quillmark::qmkit::num {

/// A place between two entries of a table: the fraction `t` of the way from `i0` to `i1`.
struct lut_position_t {
    int i0, i1;
    float t;
};

/// The place of `index`, limited to a table of `count` entries, at least one.
constexpr lut_position_t lut_position_at(float index, int count) {
    const float x = limit(index, 0.0f, static_cast<float>(count - 1));
    const auto i0 = static_cast<int>(x);
    return {i0, i0 + (x > 0 && i0 < count - 1), x - static_cast<float>(i0)};
}

/// The place of `value` in a table whose `count` entries span [0, 1].
constexpr lut_position_t lut_position(float value, int count) {
    const int last = count > 1 ? count - 1 : 0;
    return lut_position_at(value * static_cast<float>(last), last + 1);
}

/// The value `t` of the way from `a` to `b`, without the special cases that keep `std::lerp` scalar.
constexpr float mix(float a, float b, float t) { return a + t * (b - a); }

}  // namespace quillmark::qmkit::num
