#pragma once

#include "sys/vec.h"

namespace quillmark::qmkit::num {

template <class T>
struct xpivot_c;

/// An affine placement. The default swaps y and z, which stands a y-up model upright in the z-up scene.
template <>
struct xpivot_c<float> {
    sys::vec3_t origin;
    sys::vec3_t axes[3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};

    friend bool operator==(const xpivot_c&, const xpivot_c&) = default;
};

using pivot_t = xpivot_c<float>;

/// Blends all twelve values alike; the axes are not made orthonormal again.
constexpr pivot_t lerp(const pivot_t& a, const pivot_t& b, float t) {
    const auto mix = [t](sys::vec3_t from, sys::vec3_t to) { return from * (1 - t) + to * t; };
    return {mix(a.origin, b.origin), {mix(a.axes[0], b.axes[0]), mix(a.axes[1], b.axes[1]), mix(a.axes[2], b.axes[2])}};
}

}  // namespace quillmark::qmkit::num
