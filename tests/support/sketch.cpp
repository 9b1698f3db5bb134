#include "tests/support/sketch.h"

#include <algorithm>

namespace quillmark::qmkit::sys {

void PrintTo(rgb8_c color, std::ostream* out) {
    *out << '(' << +color.r << ", " << +color.g << ", " << +color.b << ')';
}

void PrintTo(point_t point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

void PrintTo(const rect_t& rect, std::ostream* out) {
    *out << '(' << rect.x0 << ", " << rect.y0 << ", " << rect.x1 << ", " << rect.y1 << ')';
}

void PrintTo(rgba8_c color, std::ostream* out) {
    PrintTo(color.rgb(), out);
    *out << " at " << +color.a;
}

}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::test {

using namespace sys;

std::string sketch(const img_c& image, const legend_t& legend) {
    legend_t marks = legend;
    marks.insert({{'.', rgb8_c::black}, {'#', rgb8_c::white}});
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        if (y > 0) text += '\n';
        for (int x = 0; x < image.width(); ++x) {
            const auto mark = std::ranges::find(marks, color_of(image, x, y), &legend_t::value_type::second);
            text += mark == marks.end() ? '?' : mark->first;
        }
    }
    return text;
}

rgb8_c color_of(const img_c& image, int x, int y) {
    const u8* pixel = image.pixel(x, y);
    return {pixel[0], pixel[1], pixel[2]};
}

rect_t ink_bounds(const img_c& image) {
    rect_t ink{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (color_of(image, x, y) == rgb8_c::black) continue;
            ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), y + 1};
        }
    }
    return ink.empty() ? rect_t{} : ink;
}

bool same_picture(const img_c& a, const img_c& b) {
    return a.bounds() == b.bounds() && a.format() == b.format() && std::ranges::equal(a.bytes(), b.bytes());
}

img_c cropped(const img_c& image, const rect_t& area) {
    img_c result(image.width(), image.height(), pixel_format::rgb8);
    for (int y = area.y0; y < area.y1; ++y)
        std::copy_n(image.pixel(area.x0, y), 3 * area.width(), result.pixel(area.x0, y));
    return result;
}

}  // namespace quillmark::qmkit::test
