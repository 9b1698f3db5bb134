#include "sys/ui/controls/spinner.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr i32 arrow_size = 3, arrow_offset = 2;
constexpr i32 pixels_per_step = 6;
constexpr i32 wrap_band = 4;  // along the top and the bottom of the outermost window

}  // namespace

void spinner_c::paint(img_c& canvas, const rect_t& client, point_t) {
    const auto color_of = [this](arrow which) {
        if (!enabled()) return theme_highlight();
        return theme.colors[which == pressed_ ? theme_color::tag_yellow : theme_color::field_text];
    };
    const auto [x, y] = client.center();
    canvas.fill(theme.colors[enabled() ? theme_color::field : theme_color::background]);
    canvas.draw_arrow(x, y + arrow_offset, arrow_size, arrow_direction::down, color_of(arrow::down));
    canvas.draw_arrow(x, y - arrow_offset, arrow_size, arrow_direction::up, color_of(arrow::up));
}

void spinner_c::on_left_down(point_t point) {
    pressed_ = 2 * point.y < get_client_rect().height() ? arrow::up : arrow::down;
    anchor_y_ = point.y;
    steps_sent_ = 0;
    redraw();
    raise_event(event::spinner_stepped, {.value = pressed_ == arrow::up ? 1 : -1});
}

void spinner_c::on_mouse_drag(point_t point) {
    if (pressed_ == arrow::none) return;
    const i32 steps = (anchor_y_ - point.y) / pixels_per_step;
    const i32 new_steps = steps - std::exchange(steps_sent_, steps);
    wrap_pointer(point);
    if (new_steps != 0) raise_event(event::spinner_stepped, {.value = new_steps});
}

/// Takes a pointer that reaches the window's top or bottom to the other end, so that a drag never runs out of room.
void spinner_c::wrap_pointer(point_t point) {
    const rect_t room = get_ancestor(ancestor::outermost)->get_rect_in_top().inset(0, wrap_band);
    const point_t pointer = client_to_top(point);
    if (pointer.y >= room.y0 && pointer.y < room.y1) return;

    os_set_cursor_pos({pointer.x, pointer.y < room.y0 ? room.y1 - 1 : room.y0});
    anchor_y_ = screen_to_client(os_get_cursor_pos()).y;  // That end may be off the screen.
    steps_sent_ = 0;
}

void spinner_c::end_press() {
    pressed_ = arrow::none;
    redraw();
}

bool spinner_c::on_mouse_wheel(point_t, i32 delta) {
    raise_event(event::spinner_stepped, {.value = delta < 0 ? -1 : 1});
    return true;
}

}  // namespace quillmark::qmkit::sys::ui::control
