#include "sys/img/stock_icon.h"

#include <algorithm>

#include "assets/theme/stock_icons.tga.h"
#include "sys/img/draw/raster.h"
#include "sys/img/theme.h"
#include "sys/text/text.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr std::string_view icon_names[] = {
#include "sys/img/theme/stock_icon_names.inc"
};
static_assert(std::size(icon_names) == 256);

const img_c& icon_plate() {
    static const img_c plate(assets::stock_icons_tga());
    return plate;
}

}  // namespace

u32 find_stock_icon(std::string_view name) {
    for (u32 cell = 0; cell < std::size(icon_names); ++cell) {
        if (equals_ignoring_case(icon_names[cell], name)) return cell;
    }
    return 0;
}

void get_stock_icon(img_c& out, std::string_view name, bool tint) {
    cut_sprite(out, find_stock_icon(name), stock_icon_size, stock_icon_size, icon_plate());
    if (tint) tint_icon(out, theme.colors[theme_color::field_text]);
}

void tint_icon(img_c& icon, rgb8_c color) {
    if (icon.format() != pixel_format::rgba8) return;
    for (int y = 0; y < icon.height(); ++y) {
        for (rgba8_c& pixel : icon.row<rgba8_c>(y)) pixel = with_alpha(color, pixel.a);
    }
}

size_t get_stock_icon_into(xvector_c<img_c>& list, std::string_view name, bool tint) {
    get_stock_icon(list.push_back({}), name, tint);
    return list.count() - 1;
}

void cut_sprite(img_c& out, size_t index, int cell_width, int cell_height, const img_c& sheet) {
    if (!img::is_rgb8_or_rgba8(sheet) || cell_width < 1 || cell_height < 1) return;
    const size_t columns = sheet.width() / cell_width;
    const size_t rows = sheet.height() / cell_height;
    if (index >= columns * rows) return;

    const int left = static_cast<int>(index % columns) * cell_width;
    const int top = static_cast<int>(index / columns) * cell_height;
    img_c cell(cell_width, cell_height, sheet.format());
    for (int y = 0; y < cell_height; ++y) std::copy_n(sheet.pixel(left, top + y), cell.row_bytes(), cell.pixel(0, y));
    out = std::move(cell);
}

void cut_sprite(img_c& out, size_t index, int cell_width, int cell_height, std::span<const u8> file) {
    cut_sprite(out, index, cell_width, cell_height, img_c(file));
}

}  // namespace quillmark::qmkit::sys::ui
