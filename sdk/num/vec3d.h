#pragma once

#include "sys/vec.h"

namespace quillmark::qmkit::num {

/// For the few sums of vectors that single precision would spoil.
struct vec3d_t {
    double x = 0, y = 0, z = 0;

    static constexpr vec3d_t of(sys::vec3_t v) { return {v.x, v.y, v.z}; }
    constexpr sys::vec3_t rounded() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    friend constexpr vec3d_t operator+(vec3d_t a, vec3d_t b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr vec3d_t operator-(vec3d_t a, vec3d_t b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr vec3d_t operator*(double s, vec3d_t v) { return {s * v.x, s * v.y, s * v.z}; }

    friend constexpr double dot(vec3d_t a, vec3d_t b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    friend constexpr vec3d_t cross(vec3d_t a, vec3d_t b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    friend double length(vec3d_t v) { return std::sqrt(dot(v, v)); }
};

}  // namespace quillmark::qmkit::num
