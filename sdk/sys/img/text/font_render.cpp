#include <algorithm>

#include "sys/img/draw/raster.h"
#include "sys/img/font.h"
#include "sys/img/text/glyph_plate.h"

namespace quillmark::qmkit::sys {
namespace {

/// A glyph at its place on a line. Its rows count from the top of the line, its columns are the line's.
struct placed_glyph_t {
    const img::glyph_plate_c& plate;
    rect_t area;
    point_t to_plate;

    int coverage(int column, int row) const { return plate.coverage(column + to_plate.x, row + to_plate.y); }

    /// Looks along a row from the left (step 1) or from the right (step -1).
    std::optional<int> outermost_ink(int row, int step) const {
        for (int column = step > 0 ? area.x0 : area.x1 - 1; area.contains({column, row}); column += step) {
            if (coverage(column, row) > 0) return column;
        }
        return {};
    }
};

int distance_to_clear(const placed_glyph_t& glyph, const font_c::line_t& line) {
    int distance = 0;
    for (int row = glyph.area.y0; row < glyph.area.y1; ++row) {
        if (const auto ink = glyph.outermost_ink(row, 1)) {
            distance = std::max(distance, line.row_edge[row + line.top_slot] - *ink);
        }
    }
    return distance;
}

void add_to_line(const placed_glyph_t& glyph, font_c::line_t& line, int spacing) {
    for (int row = glyph.area.y0; row < glyph.area.y1; ++row) {
        if (const auto ink = glyph.outermost_ink(row, -1)) {
            int& edge = line.row_edge[row + line.top_slot];
            edge = std::max(edge, *ink + spacing);
            line.max_x = std::max(line.max_x, *ink);
        }
    }
}

/// Calls `paint(pixel, column, coverage)` for each inked sample that falls inside the clip rectangle.
template <class Paint>
void for_visible_ink(const placed_glyph_t& glyph, img_c& target, int y, int columns_per_pixel, Paint paint) {
    const rect_t clip = target.clip();
    if (clip.empty()) return;
    const rect_t visible = intersect(glyph.area.moved({0, y}),
                                     {clip.x0 * columns_per_pixel, clip.y0, clip.x1 * columns_per_pixel, clip.y1});
    for (int row = visible.y0; row < visible.y1; ++row) {
        for (int column = visible.x0; column < visible.x1; ++column) {
            const int coverage = glyph.coverage(column, row - y);
            if (coverage > 0) paint(img::color_at(target, column / columns_per_pixel, row), column, coverage);
        }
    }
}

}  // namespace

/// The arguments of `render_glyph` that a fallback font takes over unchanged.
struct font_c::pass_t {
    img_c* target;
    point_t at;
    rgb8_c color;
    line_t& line;
    glyph_mode mode;
    bool subpixel_units;
    int spacing;
    u8 intensity;

    void paint_pixels(const placed_glyph_t& glyph) const {
        for_visible_ink(glyph, *target, at.y, 1, [this](rgb8_c& pixel, int, int coverage) {
            pixel = blend(pixel, color, static_cast<u8>(coverage * intensity / 255));
        });
    }

    void paint_channels(const placed_glyph_t& glyph) const {
        static constexpr u8 rgb8_c::*channels[] = {&rgb8_c::r, &rgb8_c::g, &rgb8_c::b};
        for_visible_ink(glyph, *target, at.y, subpixel_units ? 3 : 1, [this](rgb8_c& pixel, int column, int coverage) {
            const auto channel = channels[column % 3];
            const int step = coverage * intensity * (color.*channel - pixel.*channel) / 65535;
            pixel.*channel = static_cast<u8>(pixel.*channel + step);
        });
    }
};

int font_c::render_glyph(img_c* target, int x, int y, rgb8_c color, size_t code, line_t& line, glyph_mode mode,
                         bool subpixel_units, int spacing, u8 intensity) const {
    if (target ? !img::is_rgb8_or_rgba8(*target) : mode == glyph_mode::paint) return 0;
    return render({target, {x, y}, color, line, mode, subpixel_units, spacing, intensity}, code, 0);
}

int font_c::render(const pass_t& pass, size_t code, int rise) const {
    if (!plate_ || !plate_->decode()) return 0;
    if (code == ' ') {
        // Half an "A" may end in the middle of a column; the end is truncated toward zero, also left of it.
        const double width = (glyphs_['A'].right - glyphs_['A'].left) / (monospace() ? 1.0 : 2.0);
        const int end = static_cast<int>(pass.at.x + width);
        if (pass.mode == glyph_mode::place) pass.line.max_x = std::max(pass.line.max_x, end);
        return 0;
    }
    if (code < ' ' || code >= glyph_cnt()) {
        if (fallback_) return fallback_->render(pass, code, rise + fallback_rise_);
        code = '?';
    }

    const glyph_t& entry = glyphs_[code];
    const rect_t box{entry.left, entry.top, entry.right, entry.bottom};
    if (box.empty() || intersect(box, plate_->bounds()) != box) return 0;

    // The rise moves the glyph and not the line, so that glyphs of different fonts are kerned row against row.
    const point_t origin{pass.at.x, ((entry.up + 128) >> 8) - rise};
    rect_t area = rect_t::at(origin, box.size());
    area.y0 = std::max(area.y0, -line_t::top_slot);
    area.y1 = std::min(area.y1, static_cast<int>(pass.line.row_edge.size()) - line_t::top_slot);
    const placed_glyph_t glyph{*plate_, area, box.origin() - origin};

    if (pass.mode == glyph_mode::measure) return distance_to_clear(glyph, pass.line);
    if (pass.target) subpixel() ? pass.paint_channels(glyph) : pass.paint_pixels(glyph);
    if (pass.mode == glyph_mode::place) add_to_line(glyph, pass.line, pass.spacing < 0 ? kerning() : pass.spacing);
    return 0;
}

}  // namespace quillmark::qmkit::sys
