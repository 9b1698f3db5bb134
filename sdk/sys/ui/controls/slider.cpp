#include "sys/ui/controls/slider.h"

#include <cmath>

#include "assets/theme/fader_cap.tga.h"
#include "sys/img/image.h"
#include "sys/img/theme.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr style_word_t style_words[] = {{L"vertical", slider_c::style_vertical}, {L"fader", slider_c::style_fader}};

constexpr double curve_exponent = 0.30103;  // log10(2)
constexpr i32 end_margin = 3, side_margin = 2;

img_c transposed(const img_c& source) {
    img_c result(source.height(), source.width(), pixel_format::rgb8);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) result.row<rgb8_c>(x)[y] = source.row<rgb8_c>(y)[x];
    }
    return result;
}

const img_c& fader_cap(bool vertical) {
    static const img_c upright(assets::fader_cap_tga());
    static const img_c lying = transposed(upright);
    return vertical ? upright : lying;
}

}  // namespace

/// The slider's geometry, in distances from the minimum's end.
struct slider_c::track_t {
    bool vertical;
    i32 length, thickness;
    i32 half_knob;

    /// Where the knob's middle is at the minimum.
    i32 start() const { return half_knob + end_margin; }
    i32 travel() const { return std::max(length - 2 * start(), 1); }
    i32 along(point_t point) const { return vertical ? length - 1 - point.y : point.x; }

    /// In client coordinates: from `from` to `to` along the track, and between two sides across it.
    rect_t piece(i32 from, i32 to, i32 near_side, i32 far_side) const {
        return vertical ? rect_t{near_side, length - to, far_side, length - from}
                        : rect_t{from, near_side, to, far_side};
    }
};

slider_c::track_t slider_c::track(point_t size) const {
    const bool vertical = has_style(style_vertical);
    const i32 length = std::max(vertical ? size.y : size.x, 0), thickness = std::max(vertical ? size.x : size.y, 0);
    return {vertical, length, thickness, (has_style(style_fader) ? thickness : thickness / 2) & ~2};
}

u32 slider_c::parse_style_word(std::wstring_view word) const { return find_style_word(style_words, word); }

void slider_c::set_range(const range_t& range) {
    range_ = range;
    range_.max = std::max(range.max, range.min);
    range_.resolution = std::max(range.resolution, 1);
    set_value(value_);
}

void slider_c::set_value(double value) {
    value_ = constrained(value);
    redraw();
}

double slider_c::constrained(double value) const {
    return std::clamp(range_.resolution > 1 ? value : std::round(value), range_.min, range_.max);
}

i32 slider_c::value_to_pos(point_t size) const {
    const double span = range_.max - range_.min, offset = value_ - range_.min, travel = track(size).travel();
    if (span <= 0) return 0;
    const double pos = range_.curved ? travel * std::pow(offset / span, curve_exponent) : travel * offset / span;
    return saturate_cast<i32>(std::floor(range_.resolution > 1 ? pos + 0.5 : pos));
}

double slider_c::pos_to_value(i32 pos, i32 travel) const {
    const double span = range_.max - range_.min, reached = std::clamp(pos, 0, travel);
    const double offset =
        range_.curved ? span * std::pow(reached / travel, 1 / curve_exponent) : span * reached / travel;
    return std::floor((range_.min + offset) * range_.resolution + 0.5) / range_.resolution;
}

void slider_c::change_value(double value) {
    if (constrained(value) == value_) return;
    set_value(value);
    raise_event(event::slider_moved, {.value = saturate_cast<i64>(std::trunc(value_))});
}

void slider_c::on_left_down(point_t point) {
    if (grab_) return;
    const point_t size = get_client_rect().size();
    const track_t geometry = track(size);
    const i32 pos = value_to_pos(size), from_middle = geometry.along(point) - (geometry.start() + pos);

    if (from_middle < -geometry.half_knob) {
        change_value(value_ - range_.step);
    } else if (from_middle >= geometry.half_knob) {
        change_value(value_ + range_.step);
    } else {
        grab_ = pos - geometry.along(point);
        redraw();
    }
}

void slider_c::on_mouse_move(point_t point) {
    if (!grab_) return;
    const track_t geometry = track(get_client_rect().size());
    change_value(pos_to_value(geometry.along(point) + *grab_, geometry.travel()));
}

void slider_c::end_drag() {
    if (std::exchange(grab_, std::nullopt)) redraw();
}

bool slider_c::on_mouse_wheel(point_t, i32 delta) {
    change_value(value_ + (delta < 0 ? -range_.step : range_.step));
    return true;
}

void slider_c::paint(img_c& canvas, const rect_t& client, point_t) {
    canvas.fill(theme.colors[enabled() ? theme_color::field : theme_color::background]);
    const track_t geometry = track(client.size());
    if (geometry.travel() <= 1) return;

    const auto piece = [&](i32 from, i32 to, i32 near_side, i32 far_side) {
        return geometry.piece(from, to, near_side, far_side).moved(client.origin());
    };
    const i32 axis = geometry.thickness / 2, end = geometry.start() + geometry.travel();
    const i32 middle = geometry.start() + value_to_pos(client.size());
    canvas.draw_bevel_frame(piece(geometry.start(), end, axis - 1, axis + 1));
    if (enabled()) canvas.fill_rect(piece(middle, end, axis, axis + 1), theme.colors[theme_color::face]);
    paint_knob(canvas, piece(middle - geometry.half_knob, middle + geometry.half_knob, side_margin,
                             geometry.thickness - side_margin));
}

void slider_c::paint_knob(img_c& canvas, const rect_t& knob) const {
    if (!has_style(style_fader)) {
        canvas.draw_bevel_frame_inverse(knob);
        canvas.fill_rect(knob.inset(1), theme.colors[grab_ ? theme_color::accent : theme_color::background]);
        return;
    }
    canvas.blit_scaled(knob.x0, knob.y0, knob.width(), knob.height(), fader_cap(has_style(style_vertical)));
    if (enabled()) return;
    const rect_t clip = canvas.set_clip(intersect(knob, canvas.clip()));
    canvas.blend_half(theme.colors[theme_color::background]);
    canvas.set_clip(clip);
}

}  // namespace quillmark::qmkit::sys::ui::control
