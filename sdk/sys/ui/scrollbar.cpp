#include "sys/ui/scrollbar.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"

namespace quillmark::qmkit::sys::ui::control::scrollbar {
namespace {

constexpr i64 one_pixel = i64{1} << 32;
constexpr i32 min_length_for_grip = 25;
constexpr i32 grip_pitch = 3;

}  // namespace

void state_t::bind(listener_c* listener, bool vertical) {
    listener_ = listener;
    vertical_ = vertical;
}

void state_t::configure(i32 content, i32 view, i32 length, i32 line_step, i32 wheel_step) {
    track_ = std::max(length - 2 * (theme.scroll_arrow_length + theme.scroll_track_frame), 0);
    content_ = std::max(content, 0);
    view_ = std::max(view, 0);
    line_step_ = std::max(line_step, 1);
    wheel_step_ = std::max(wheel_step, 1);
    set_offset(offset_, reason::configured);
}

i32 state_t::thumb_length() const {
    if (content_ <= view_) return track_;
    return std::min(track_, std::max(theme.scroll_thumb_min, static_cast<i32>(i64{track_} * view_ / content_)));
}

u64 state_t::get_thumb_pos() const {
    const i64 dragged = drag_ ? drag_->current - drag_->start : 0;
    return static_cast<u64>(std::clamp<i64>(position_ + dragged * one_pixel, 0, travel() * one_pixel));
}

// Both conversions round to nearest. They take the whole pixels and the fraction apart, so that no product overflows
// however long the content is.

i32 state_t::get_offset() const {
    if (travel() < 1) return 0;
    const u64 position = get_thumb_pos(), range = content_ - view_, steps = travel();
    const u64 scaled =
        position / one_pixel * range + (position % one_pixel * range + steps * one_pixel / 2) / one_pixel;
    return static_cast<i32>(scaled / steps);
}

i64 state_t::position_of(i64 offset) const {
    const i64 range = content_ - view_;
    if (range < 1) return 0;
    const i64 scaled = std::clamp<i64>(offset, 0, range) * travel();
    return scaled / range * one_pixel + (scaled % range * one_pixel + range / 2) / range;
}

void state_t::set_offset(i32 offset, reason why) { move_thumb(position_of(offset), why); }

void state_t::move_thumb(i64 position, reason why) {
    const i32 before = get_offset();
    position_ = std::clamp<i64>(position, 0, travel() * one_pixel);
    if (drag_) drag_->start = drag_->current;  // A drag under way carries on from here.
    notify(before, why);
}

// The listener may release the bar's window, so this is the last thing that any operation does.
void state_t::notify(i32 before, reason why) {
    offset_ = get_offset();
    if (listener_ && offset_ != before) listener_->on_scroll(*this, why, offset_);
}

rect_t state_t::piece(i32 start, i32 length) const {
    const i32 width = theme.scrollbar_width;
    return (vertical_ ? rect_t{0, start, width, start + length} : rect_t{start, 0, start + length, width})
        .moved(origin_);
}

rect_t state_t::get_thumb_rect() const {
    return piece(theme.scroll_track_frame + static_cast<i32>(get_thumb_pos() / one_pixel), thumb_length());
}

rect_t state_t::arrow_rect(i32 index) const {
    return piece(track_ + 2 * theme.scroll_track_frame + index * theme.scroll_arrow_length, theme.scroll_arrow_length);
}

bool state_t::on_button_down(point_t point) {
    if (drag_ || travel() < 1) return false;
    const rect_t thumb = get_thumb_rect();
    if (thumb.contains(point)) {
        drag_ = {along(point), along(point)};
        return true;
    }
    if (arrow_rect(0).contains(point)) {
        move_thumb(position_of(i64{offset_} - line_step_), reason::user);
    } else if (arrow_rect(1).contains(point)) {
        move_thumb(position_of(i64{offset_} + line_step_), reason::user);
    } else if (piece(0, track_ + 2 * theme.scroll_track_frame).contains(point)) {
        const i32 page = along(point) > along(thumb.origin()) ? thumb_length() : -thumb_length();
        move_thumb(position_ + page * one_pixel, reason::user);
    }
    return false;
}

void state_t::on_track(point_t point) {
    if (!drag_) return;
    const i32 before = get_offset();
    drag_->current = along(point);
    notify(before, reason::user);
}

void state_t::on_button_up(point_t point) {
    if (!drag_) return;
    const i32 before = get_offset();
    drag_->current = along(point);
    end_drag();
    notify(before, reason::user);
}

void state_t::end_drag() {
    position_ = static_cast<i64>(get_thumb_pos());
    drag_.reset();
}

void state_t::on_wheel(i32 delta) {
    if (!drag_) move_thumb(position_of(i64{get_offset()} + (delta < 0 ? wheel_step_ : -wheel_step_)), reason::user);
}

void state_t::paint_thumb(img_c& canvas, const rect_t& thumb) const {
    const rgb8_c face = theme.colors[theme_color::scroll_thumb];
    canvas.fill_rect(thumb, theme.light ? theme.colors[theme_color::accent] : face);
    canvas.fill_rect(vertical_ ? thumb.inset(0, 1) : thumb.inset(1, 0), face);
    if (thumb_length() < min_length_for_grip) return;

    const i32 columns = vertical_ ? 2 : 4, rows = vertical_ ? 4 : 2;
    canvas.draw_grip((thumb.x0 + thumb.x1 + 1 - columns * grip_pitch) / 2,
                     (thumb.y0 + thumb.y1 + 1 - rows * grip_pitch) / 2, columns, rows, face);
}

void state_t::paint(img_c& canvas, point_t origin, bool disabled) const {
    const rgb8_c background = theme.colors[theme_color::background];
    const i32 rings = theme.scroll_track_frame;
    const bool scrolls = !disabled && travel() > 0;

    canvas.fill_rect(piece(rings, track_).moved(origin),
                     scrolls ? theme.colors[theme_color::scroll_track] : background);
    if (scrolls) paint_thumb(canvas, get_thumb_rect().moved(origin));
    canvas.draw_bevel_frame(piece(0, track_ + 2 * rings).moved(origin), rings);

    for (const i32 index : {0, 1}) canvas.fill_rect(arrow_rect(index).moved(origin), background);
    // The two arrows point away from the line where their buttons meet.
    const point_t seam = arrow_rect(1).origin() + origin;
    const i32 middle = theme.scrollbar_width / 2, size = middle - 2, reach = (theme.scroll_arrow_length - size) / 2;
    const rgb8_c color = scrolls ? theme.colors[theme_color::scroll_arrow] : theme_highlight();
    if (vertical_) {
        canvas.draw_arrow(seam.x + middle, seam.y - reach - 1, size, arrow_direction::up, color);
        canvas.draw_arrow(seam.x + middle, seam.y + reach, size, arrow_direction::down, color);
    } else {
        canvas.draw_arrow(seam.x - reach - 1, seam.y + middle, size, arrow_direction::left, color);
        canvas.draw_arrow(seam.x + reach, seam.y + middle, size, arrow_direction::right, color);
    }
}

}  // namespace quillmark::qmkit::sys::ui::control::scrollbar
