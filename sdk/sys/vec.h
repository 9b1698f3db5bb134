#pragma once

#include <cmath>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

struct vec2_t {
    float x = 0, y = 0;

    friend constexpr vec2_t operator+(vec2_t a, vec2_t b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr vec2_t operator-(vec2_t a, vec2_t b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr vec2_t operator*(vec2_t a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr vec2_t operator*(float s, vec2_t a) { return a * s; }
    friend constexpr bool operator==(vec2_t, vec2_t) = default;
};

/// A point, a direction or a linear RGB colour. Products and quotients of two are taken per component.
struct vec3_t {
    float x = 0, y = 0, z = 0;

    static constexpr vec3_t all(float value) { return {value, value, value}; }

    constexpr float& operator[](size_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](size_t axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr vec3_t operator+(vec3_t a, vec3_t b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr vec3_t operator-(vec3_t a, vec3_t b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr vec3_t operator*(vec3_t a, vec3_t b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr vec3_t operator/(vec3_t a, vec3_t b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    friend constexpr vec3_t operator-(vec3_t a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr vec3_t operator*(vec3_t a, float s) { return a * all(s); }
    friend constexpr vec3_t operator*(float s, vec3_t a) { return a * all(s); }
    friend constexpr vec3_t operator/(vec3_t a, float s) { return a / all(s); }
    friend constexpr bool operator==(vec3_t, vec3_t) = default;

    constexpr vec3_t& operator+=(vec3_t other) { return *this = *this + other; }
    constexpr vec3_t& operator-=(vec3_t other) { return *this = *this - other; }
    constexpr vec3_t& operator*=(float s) { return *this = *this * s; }
};

constexpr float dot(vec3_t a, vec3_t b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr vec3_t cross(vec3_t a, vec3_t b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr vec3_t min(vec3_t a, vec3_t b) {
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}
constexpr vec3_t max(vec3_t a, vec3_t b) {
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z};
}
constexpr vec3_t lerp(vec3_t a, vec3_t b, float t) { return a + (b - a) * t; }
/// Each component limited to 0..1.
constexpr vec3_t saturate(vec3_t v) { return min(max(v, {}), vec3_t::all(1)); }

inline vec3_t pow(vec3_t v, float exponent) {
    return {std::pow(v.x, exponent), std::pow(v.y, exponent), std::pow(v.z, exponent)};
}

inline float length(vec3_t v) { return std::sqrt(dot(v, v)); }

/// The unit vector along `v`; the zero vector stays as it is.
inline vec3_t normalize(vec3_t v) {
    const float size = length(v);
    return size > 0 ? v / size : v;
}

}  // namespace quillmark::qmkit::sys
