#include "sys/ui/controls/bitmap.h"

#include <algorithm>

#include "sys/img/theme.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

template <class Pixel, class Convert>
img_c converted(const img_c& source, Convert convert) {
    img_c result(source.width(), source.height(), pixel_format::rgb8);
    for (int y = 0; y < result.height(); ++y) {
        std::ranges::transform(source.row<Pixel>(y), result.row<rgb8_c>(y).begin(), convert);
    }
    return result;
}

}  // namespace

bitmap_c::bitmap_c() : background(theme.colors[theme_color::background]) {}

void bitmap_c::set_image(const img_c& source) {
    switch (source.format()) {
    case pixel_format::r8: image_ = converted<u8>(source, [](u8 grey) { return rgb8_c{grey, grey, grey}; }); break;
    case pixel_format::rgb8: image_ = converted<rgb8_c>(source, std::identity{}); break;
    case pixel_format::rgba8:
        image_ = converted<rgba8_c>(source, [this](rgba8_c color) { return blend(background, color.rgb(), color.a); });
        break;
    default: return;
    }
    relayout(true);
}

void bitmap_c::clear_image() {
    image_.release();
    relayout(true);
}

void bitmap_c::paint(img_c& canvas, const rect_t& client, point_t origin) {
    canvas.fill(background);
    const point_t spare = client.size() - get_content_size();
    canvas.blit_at(origin.x + spare.x / 2, origin.y + spare.y / 2, image_, enabled() ? 0 : blit_flag::faded);
}

}  // namespace quillmark::qmkit::sys::ui::control
