#include "sys/img/draw/raster.h"
#include "sys/img/theme.h"

namespace quillmark::qmkit::sys {
namespace {

constexpr int grip_cell = 3;

}  // namespace

void img_c::draw_dotted_frame(const rect_t& area, int inset) {
    if (area.empty()) return;
    const rgb8_c color = ui::theme.colors[ui::theme_color::accent];
    const rect_t frame = area.inset(inset);
    const rect_t visible = intersect(frame, clip_);
    for (int x = visible.x0 | 1; x < visible.x1; x += 2) {
        draw_pixel(x, frame.y0, color);
        draw_pixel(x, frame.y1 - 1, color);
    }
    for (int y = visible.y0 | 1; y < visible.y1; y += 2) {
        draw_pixel(frame.x0, y, color);
        draw_pixel(frame.x1 - 1, y, color);
    }
}

void img_c::draw_bevel_frame(const rect_t& area, int rings) {
    img::paint_rings(*this, area, rings, ui::theme_shade(), ui::theme_highlight());
}

void img_c::draw_bevel_frame_inverse(const rect_t& area, int rings) {
    img::paint_rings(*this, area, rings, ui::theme_highlight(), ui::theme_shade());
}

void img_c::draw_etched_hline(int x0, int y, int x1) {
    draw_hline(x0, y, x1, ui::theme_shade());
    draw_hline(x0, y + 1, x1, ui::theme_highlight());
}

void img_c::draw_etched_vline(int x, int y0, int y1) {
    draw_vline(x, y0, y1, ui::theme_shade());
    draw_vline(x + 1, y0, y1, ui::theme_highlight());
}

void img_c::draw_grip(int x, int y, int columns, int rows, std::optional<rgb8_c> base) {
    const rgb8_c shade = ui::theme_shade(base);
    const rgb8_c highlight = ui::theme_highlight(base);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const point_t middle{x + column * grip_cell + 1, y + row * grip_cell + 1};
            draw_pixel(middle.x, middle.y - 1, shade);
            draw_pixel(middle.x - 1, middle.y, shade);
            draw_pixel(middle.x + 1, middle.y, highlight);
            draw_pixel(middle.x, middle.y + 1, highlight);
        }
    }
}

void img_c::draw_grip_rect(const rect_t& area, std::optional<rgb8_c> base) {
    if (area.empty()) return;
    const auto [width, height] = area.size();
    draw_grip(area.x0 + width % grip_cell / 2, area.y0 + height % grip_cell / 2, width / grip_cell, height / grip_cell,
              base);
}

}  // namespace quillmark::qmkit::sys
