#include <algorithm>
#include <cmath>
#include <utility>

#include "sys/img/draw/raster.h"

namespace quillmark::qmkit::sys {
namespace {

/// False for NaN, and beyond the range in which a float tells neighbouring pixels apart.
template <class... Floats>
bool in_pixel_range(Floats... values) {
    return ((std::abs(values) <= 0x1p24f) && ...);
}

int floor_to_int(float value) { return static_cast<int>(std::floor(value)); }

void cover(img_c& image, int x, int y, rgb8_c color, float weight) {
    if (img::point_in_rect(image.bounds(), x, y)) img::color_at(image, x, y).lerp(color, weight);
}

}  // namespace

// Xiaolin Wu, "An efficient antialiasing technique", 1991.
void img_c::draw_line_aa(vec2_t from, vec2_t to, rgb8_c color) {
    if (format_ != pixel_format::rgb8 || from == to || !in_pixel_range(from.x, from.y, to.x, to.y)) return;

    // From here on x is the axis along which the line is longer, and grows.
    const bool steep = std::abs(to.x - from.x) <= std::abs(to.y - from.y);
    if (steep) {
        std::swap(from.x, from.y);
        std::swap(to.x, to.y);
    }
    const float gradient = (to.y - from.y) / (to.x - from.x);
    if (from.x > to.x) std::swap(from, to);

    const auto plot_pair = [&](int x, float y, float weight) {
        const int upper = floor_to_int(y);
        const float fraction = y - static_cast<float>(upper);
        cover(*this, steep ? upper + 1 : x, steep ? x : upper + 1, color, weight * fraction);
        cover(*this, steep ? upper : x, steep ? x : upper, color, weight * (1 - fraction));
    };
    const float first = std::floor(from.x + 0.5f);
    const float last = std::floor(to.x + 0.5f);
    float y = from.y + (first - from.x) * gradient;
    plot_pair(static_cast<int>(first), y, 0.5f - from.x + first);
    plot_pair(static_cast<int>(last), to.y + (last - to.x) * gradient, to.x + 0.5f - last);

    const int end = std::min(static_cast<int>(last), steep ? height_ : width_);
    for (int x = static_cast<int>(first) + 1; x < end; ++x) {
        y += gradient;
        if (x >= 0) plot_pair(x, y, 1);
    }
}

void img_c::draw_circle_aa(float cx, float cy, float radius, rgb8_c color) {
    if (format_ != pixel_format::rgb8 || !in_pixel_range(cx, cy, radius)) return;
    const point_t center{floor_to_int(cx), floor_to_int(cy)};

    // The centre and radius of the walk are rounded, so the true circle is sought two pixels to either side of it.
    const auto cover_band = [&](int x, int y, point_t across) {
        for (int i = -2; i <= 2; ++i) {
            const point_t pixel = center + point_t{x + i * across.x, y + i * across.y};
            const float dx = static_cast<float>(pixel.x) - cx;
            const float dy = static_cast<float>(pixel.y) - cy;
            cover(*this, pixel.x, pixel.y, color, 1 - std::abs(std::sqrt(dx * dx + dy * dy) - radius));
        }
    };
    const auto cover_mirrors = [&](i64 x, i64 y) {
        for (const i64 side : {y, -y}) {
            cover_band(static_cast<int>(x), static_cast<int>(side), {0, 1});
            cover_band(static_cast<int>(side), static_cast<int>(x), {1, 0});
        }
    };
    cover_mirrors(0, floor_to_int(radius));
    img::walk_octant(floor_to_int(radius), [&](i64 x, i64 y) {
        cover_mirrors(x, y);
        cover_mirrors(-x, y);
    });
}

}  // namespace quillmark::qmkit::sys
