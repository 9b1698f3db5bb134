#pragma once

#include "sys/img/image.h"

// What the drawing operations share. They work in 64-bit coordinates, which no sum of their arguments overflows.
namespace quillmark::qmkit::sys::img {

constexpr bool point_in_rect(const rect_t& area, int x, int y) { return area.contains({x, y}); }

/// The blit and the text engine take both; every other operation takes RGB8 only.
inline bool is_rgb8_or_rgba8(const img_c& image) {
    return image.format() == pixel_format::rgb8 || image.format() == pixel_format::rgba8;
}

/// The colour of a pixel of an RGB8 or RGBA8 image. The coordinates are not checked.
inline rgb8_c& color_at(img_c& image, int x, int y) { return *reinterpret_cast<rgb8_c*>(image.pixel(x, y)); }

/// The part of a rectangle that lies inside the clip rectangle.
rect_t clipped(const img_c& image, i64 x0, i64 y0, i64 x1, i64 y1);

/// Blends `color` into the visible part of the box between two opposite corner pixels.
void paint_between(img_c& image, i64 xa, i64 ya, i64 xb, i64 yb, rgb8_c color, u8 weight = 255);

/// Nested outlines: `first` at the top and left, `second` at the bottom and right.
void paint_rings(img_c& image, rect_t area, int rings, rgb8_c first, rgb8_c second);

/// Calls `visit(x, y)` for one octant of the midpoint circle, from beside (0, radius) to the diagonal.
template <class Visit>
void walk_octant(i64 radius, Visit visit) {
    i64 error = 1 - radius;
    for (i64 x = 0, y = radius; x < y;) {
        if (error >= 0) error -= 2 * --y;
        error += 2 * ++x + 1;
        visit(x, y);
    }
}

}  // namespace quillmark::qmkit::sys::img
