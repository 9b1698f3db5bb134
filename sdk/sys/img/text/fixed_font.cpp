#include "sys/img/text/fixed_font.h"

#include "assets/fonts/fixed_5.bits.h"
#include "assets/fonts/fixed_6.bits.h"
#include "assets/fonts/fixed_7.bits.h"
#include "assets/fonts/fixed_8.bits.h"
#include "sys/img/draw/raster.h"

namespace quillmark::qmkit::sys::img {

std::optional<fixed_font_t> fixed_font_t::select(u32 flags) {
    if (flags & text_flag::fixed_7) return fixed_font_t{7, 7, 6, assets::fixed_7_bits()};
    if (flags & text_flag::fixed_6) return fixed_font_t{6, 6, 4, assets::fixed_6_bits()};
    if (flags & text_flag::fixed_5) return fixed_font_t{5, 5, 3, assets::fixed_5_bits()};
    if (flags & text_flag::fixed_8) return fixed_font_t{8, 6, 6, assets::fixed_8_bits()};
    return {};
}

void fixed_font_t::draw(img_c& target, point_t at, u32 code, rgb8_c color) const {
    if (!is_rgb8_or_rgba8(target)) return;
    const int index = code > 255 ? '?' : static_cast<int>(code);
    const point_t to_sheet = point_t{index % 16 * cell, index / 16 * cell} - at;
    const rect_t visible = intersect(rect_t::at(at, {cell, cell}), target.clip());
    for (int y = visible.y0; y < visible.y1; ++y) {
        for (int x = visible.x0; x < visible.x1; ++x) {
            const int bit = (y + to_sheet.y) * 16 * cell + x + to_sheet.x;
            if (!(bits[bit / 8] >> bit % 8 & 1)) continue;
            color_at(target, x, y) = color;
            if (target.format() == pixel_format::rgba8) target.row<rgba8_c>(y)[x].a = 255;
        }
    }
}

}  // namespace quillmark::qmkit::sys::img
