#include <algorithm>
#include <cstring>
#include <utility>

#include "sys/img/draw/raster.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::sys {
namespace {

/// Calls `paint(pixels, y)` for each row of the visible part of `area`.
template <class Paint>
void for_visible_rows(img_c& image, const rect_t& area, Paint paint) {
    const rect_t visible = intersect(area, image.clip());
    if (image.format() != pixel_format::rgb8 || visible.empty()) return;
    for (int y = visible.y0; y < visible.y1; ++y) paint(image.row<rgb8_c>(y).subspan(visible.x0, visible.width()), y);
}

void fill_run(std::span<rgb8_c> pixels, rgb8_c color) {
    if (color.r == color.g && color.g == color.b) {
        std::memset(static_cast<void*>(pixels.data()), color.r, pixels.size_bytes());
    } else {
        std::ranges::fill(pixels, color);
    }
}

rgb8_c scaled(rgb8_c color, i64 percent) {
    const auto scale = [percent](u8 channel) { return saturate_cast<u8>(channel * percent / 100); };
    return {scale(color.r), scale(color.g), scale(color.b)};
}

}  // namespace

rect_t img_c::set_clip(const rect_t& area) { return std::exchange(clip_, intersect(area, bounds())); }

void img_c::fill_rect(const rect_t& area, rgb8_c color) {
    for_visible_rows(*this, area, [color](std::span<rgb8_c> pixels, int) { fill_run(pixels, color); });
}

void img_c::fill_rect_gradient(const rect_t& area, rgb8_c color, int top_percent, int bottom_percent) {
    const rect_t visible = intersect(area, clip_);
    const rgb8_c top = scaled(color, top_percent);
    const rgb8_c bottom = scaled(color, bottom_percent);
    for_visible_rows(*this, visible, [&](std::span<rgb8_c> pixels, int y) {
        fill_run(pixels, blend(top, bottom, static_cast<u8>(i64{y - visible.y0} * 255 / visible.height())));
    });
}

void img_c::fill_checker(rgb8_c odd, rgb8_c even, int cell) {
    if (cell < 1) return;
    for_visible_rows(*this, clip_, [&](std::span<rgb8_c> pixels, int y) {
        int x = clip_.x0;
        for (rgb8_c& pixel : pixels) pixel = ((x++ / cell) ^ (y / cell)) & 1 ? odd : even;
    });
}

void img_c::blend_half(rgb8_c color) {
    for_visible_rows(*this, clip_, [color](std::span<rgb8_c> pixels, int) {
        for (rgb8_c& pixel : pixels) pixel = average(pixel, color);
    });
}

void img_c::draw_pixel(int x, int y, rgb8_c color, u8 weight) { img::paint_between(*this, x, y, x, y, color, weight); }

void img_c::draw_hline(int x0, int y, int x1, rgb8_c color) { img::paint_between(*this, x0, y, x1, y, color); }

void img_c::draw_vline(int x, int y0, int y1, rgb8_c color) { img::paint_between(*this, x, y0, x, y1, color); }

void img_c::draw_frame(const rect_t& area, rgb8_c color, int thickness) {
    img::paint_rings(*this, area, thickness, color, color);
}

void img_c::draw_circle(point_t center, int radius, rgb8_c color) {
    const auto paint_rows = [&](i64 half_width, i64 distance) {
        for (const i64 y : {center.y + distance, center.y - distance}) {
            img::paint_between(*this, center.x - half_width, y, center.x + half_width, y, color);
        }
    };
    const auto paint_mirrors = [&](i64 x, i64 y) {
        paint_rows(x, y);
        paint_rows(y, x);
    };
    paint_mirrors(0, radius);
    img::walk_octant(radius, paint_mirrors);
}

void img_c::draw_arrow(int x, int y, int size, arrow_direction direction, rgb8_c color) {
    constexpr u8 edge_weight = 128;
    const bool sideways = direction == arrow_direction::right || direction == arrow_direction::left;
    const int step = direction == arrow_direction::up || direction == arrow_direction::left ? -1 : 1;
    for (i64 row = 0; row < size; ++row) {
        const auto paint = [&](i64 from, i64 to, u8 weight) {
            const i64 along = row * step;
            if (sideways) {
                img::paint_between(*this, x + along, y + from, x + along, y + to, color, weight);
            } else {
                img::paint_between(*this, x + from, y + along, x + to, y + along, color, weight);
            }
        };
        const i64 reach = size - row;
        paint(1 - reach, reach - 1, 255);
        paint(-reach, -reach, edge_weight);
        paint(reach, reach, edge_weight);
    }
}

}  // namespace quillmark::qmkit::sys
