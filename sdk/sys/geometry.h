#pragma once

#include <algorithm>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// A pixel position or an extent; y grows downward.
struct point_t {
    i32 x = 0, y = 0;

    friend constexpr point_t operator+(point_t a, point_t b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr point_t operator-(point_t a, point_t b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr point_t operator-(point_t a) { return {-a.x, -a.y}; }
    friend constexpr bool operator==(point_t, point_t) = default;
};

/// A rectangle of pixels; x1 and y1 lie just outside it.
struct rect_t {
    i32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static constexpr rect_t at(point_t origin, point_t size) {
        return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
    }

    constexpr i32 width() const { return x1 - x0; }
    constexpr i32 height() const { return y1 - y0; }
    constexpr point_t origin() const { return {x0, y0}; }
    constexpr point_t size() const { return {width(), height()}; }
    constexpr point_t center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool contains(point_t p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }

    constexpr rect_t moved(point_t by) const { return {x0 + by.x, y0 + by.y, x1 + by.x, y1 + by.y}; }
    constexpr rect_t inset(i32 dx, i32 dy) const { return {x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
    constexpr rect_t inset(i32 margin) const { return inset(margin, margin); }

    friend constexpr bool operator==(const rect_t&, const rect_t&) = default;
};

/// The pixels that lie in both; `empty` when there are none.
constexpr rect_t intersect(const rect_t& a, const rect_t& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace quillmark::qmkit::sys
