#pragma once

#include <optional>

#include "sys/vec.h"

namespace quillmark::qmkit::num {

template <class T>
struct xpivot_c;

/// An affine placement. The default swaps y and z, which stands a y-up model upright in the z-up scene.
template <>
struct xpivot_c<float> {
    sys::vec3_t origin;
    sys::vec3_t axes[3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};

    static constexpr xpivot_c identity() { return {{}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

    constexpr sys::vec3_t turn(sys::vec3_t v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    constexpr sys::vec3_t place(sys::vec3_t point) const { return origin + turn(point); }
    constexpr xpivot_c place(const xpivot_c& inner) const {
        return {place(inner.origin), {turn(inner.axes[0]), turn(inner.axes[1]), turn(inner.axes[2])}};
    }

    /// What turns the normals of a surface that this places, up to their length.
    constexpr xpivot_c cofactors() const {
        return {{}, {cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1])}};
    }

    /// Nothing when the axes span no volume.
    std::optional<xpivot_c> inverse() const {
        const xpivot_c rows = cofactors();
        const float scale = 1 / dot(axes[0], rows.axes[0]);
        if (!std::isfinite(scale)) return std::nullopt;
        xpivot_c result;
        for (size_t i = 0; i < 3; ++i) {
            result.axes[i] = sys::vec3_t{rows.axes[0][i], rows.axes[1][i], rows.axes[2][i]} * scale;
        }
        result.origin = -result.turn(origin);
        return result;
    }

    friend bool operator==(const xpivot_c&, const xpivot_c&) = default;
};

using pivot_t = xpivot_c<float>;

/// Blends all twelve values alike; the axes are not made orthonormal again.
constexpr pivot_t lerp(const pivot_t& a, const pivot_t& b, float t) {
    const auto mix = [t](sys::vec3_t from, sys::vec3_t to) { return from * (1 - t) + to * t; };
    return {mix(a.origin, b.origin), {mix(a.axes[0], b.axes[0]), mix(a.axes[1], b.axes[1]), mix(a.axes[2], b.axes[2])}};
}

}  // namespace quillmark::qmkit::num
