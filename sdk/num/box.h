#pragma once

#include <initializer_list>
#include <limits>

#include "num/pivot.h"

namespace quillmark::qmkit::num {

/// An axis-aligned box.
struct box_t {
    sys::vec3_t min, max;

    /// The box that holds nothing, from which unions start.
    static constexpr box_t none() {
        constexpr auto far_away = sys::vec3_t::all(std::numeric_limits<float>::infinity());
        return {far_away, -far_away};
    }

    static constexpr box_t around(std::initializer_list<sys::vec3_t> points) {
        box_t box = none();
        for (const sys::vec3_t point : points) box.add(point);
        return box;
    }

    static constexpr box_t around(sys::vec3_t centre, sys::vec3_t reach) { return {centre - reach, centre + reach}; }

    constexpr void add(sys::vec3_t point) { add({point, point}); }
    constexpr void add(const box_t& other) { min = sys::min(min, other.min), max = sys::max(max, other.max); }

    constexpr float surface_area() const {
        const sys::vec3_t size = sys::max({}, max - min);
        return 2 * (size.x * size.y + size.x * size.z + size.y * size.z);
    }

    /// The box around this one's corners once they are placed.
    constexpr box_t placed(const pivot_t& pivot) const {
        box_t box = none();
        for (const float x : {min.x, max.x}) {
            for (const float y : {min.y, max.y}) {
                for (const float z : {min.z, max.z}) box.add(pivot.place(sys::vec3_t{x, y, z}));
            }
        }
        return box;
    }

    friend constexpr box_t operator|(box_t a, const box_t& b) { return a.add(b), a; }
    friend constexpr bool operator==(const box_t&, const box_t&) = default;
};

constexpr box_t lerp(const box_t& a, const box_t& b, float t) { return {lerp(a.min, b.min, t), lerp(a.max, b.max, t)}; }

}  // namespace quillmark::qmkit::num
