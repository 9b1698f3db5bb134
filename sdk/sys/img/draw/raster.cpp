#include "sys/img/draw/raster.h"

#include <algorithm>

#include "sys/numeric.h"

namespace quillmark::qmkit::sys::img {

rect_t clipped(const img_c& image, i64 x0, i64 y0, i64 x1, i64 y1) {
    return intersect(image.clip(),
                     {saturate_cast<i32>(x0), saturate_cast<i32>(y0), saturate_cast<i32>(x1), saturate_cast<i32>(y1)});
}

void paint_between(img_c& image, i64 xa, i64 ya, i64 xb, i64 yb, rgb8_c color, u8 weight) {
    const rect_t area = clipped(image, std::min(xa, xb), std::min(ya, yb), std::max(xa, xb) + 1, std::max(ya, yb) + 1);
    if (image.format() != pixel_format::rgb8 || area.empty()) return;
    if (weight == 255) return image.fill_rect(area, color);
    for (int y = area.y0; y < area.y1; ++y) {
        for (rgb8_c& pixel : image.row<rgb8_c>(y).subspan(area.x0, area.width())) pixel = blend(pixel, color, weight);
    }
}

void paint_rings(img_c& image, rect_t area, int rings, rgb8_c first, rgb8_c second) {
    for (; rings > 0 && !area.empty(); --rings, area = area.inset(1)) {
        const int right = area.x1 - 1;
        const int bottom = area.y1 - 1;
        image.draw_hline(area.x0, area.y0, right, first);
        image.draw_hline(area.x0, bottom, right, second);
        image.draw_vline(area.x0, area.y0, bottom, first);
        image.draw_vline(right, area.y0, bottom, second);
    }
}

}  // namespace quillmark::qmkit::sys::img
