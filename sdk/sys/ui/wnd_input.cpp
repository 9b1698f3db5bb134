// What a window does with the pointer, the focus and being enabled.

#include "sys/img/theme.h"
#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr i64 drag_threshold = 5;  // pixels

/// The part itself if it is a box that lights up under the pointer.
hit_part lit_box(hit_part part) {
    const bool lights = part == hit_part::close_box || part == hit_part::maximize_box || part == hit_part::minimize_box;
    return lights ? part : hit_part::none;
}

control::scrollbar::state_t& bar_of(pimpl_wnd_c& data, hit_part part) {
    return part == hit_part::hscroll ? data.hscroll : data.vscroll;
}

point_t to_screen(const wnd_c& window, point_t local) { return local + window.get_rect_in_top().origin(); }
point_t to_client(const wnd_c& window, point_t local) { return local - window.get_client_rect().origin(); }

/// `cell` counts the square boxes from the caption's right end.
hit_part caption_part(const wnd_c& window, i32 cell) {
    if (cell == 0 && window.has_close_box()) return hit_part::close_box;
    if (cell == 1 && window.has_maximize_box()) return hit_part::maximize_box;
    if (cell == 1 && window.is_docked()) return hit_part::float_box;
    if (cell == 2 && window.has_minimize_box()) return hit_part::minimize_box;
    return has_all(window.frame_word(), frame::childtool) ? hit_part::outside : hit_part::caption;
}

/// `body` is the window without its caption and bottom bar.
hit_part body_part(const pimpl_wnd_c& data, const rect_t& body, point_t point) {
    const bool on_right = has_any(data.bars, bar::vertical) && point.x >= body.x1 - theme.scrollbar_width;
    const bool on_bottom = has_any(data.bars, bar::horizontal) && point.y >= body.y1 - theme.scrollbar_width;
    if (on_right != on_bottom) return on_right ? hit_part::vscroll : hit_part::hscroll;
    return data.client_rect_of(data.owner.get_rect_in_top()).contains(point) ? hit_part::client : hit_part::frame;
}

void enter(wnd_c& window) {
    if (window.pointer_inside() || !window.tracks_hover()) return;
    const weak<wnd_c> alive = &window;
    window.pimpl().pointer_inside = true;
    os_watch_pointer(window.hwnd());
    window.on_mouse_enter();
    if (alive && window.repaint_on_hover()) window.redraw();
}

void drag_window(wnd_c& window, point_t screen_point) {
    const wnd_data_t::press_t press = *window.pimpl().press;
    const weak<wnd_c>& target = press.hit.target;
    if (!target || os_is_maximized(target->hwnd())) return;

    const point_t shift = screen_point - press.point;
    if (press.hit.part == hit_part::size_grip) {
        os_set_window_size(target->hwnd(), press.hit.rect.size() + shift);
        if (target) target->redraw();
    } else if (window.is_floating() || window.is_docked()) {
        window.pimpl().drag_panel(screen_point);
    } else {
        const point_t container_origin = window.get_rect_in_top().origin() - window.get_rect().origin();
        window.set_pos(press.hit.rect.origin() + shift - container_origin, false);
    }
}

/// True once in a press: when the pointer first gets far enough from where it went down.
bool begins_drag(wnd_data_t::press_t& press, point_t client_point) {
    const i64 dx = client_point.x - press.client_point.x, dy = client_point.y - press.client_point.y;
    return dx * dx + dy * dy > drag_threshold * drag_threshold && !std::exchange(press.drag_begun, true);
}

void move_over_content(wnd_c& window, point_t point) {
    const weak<wnd_c> alive = &window;
    pimpl_wnd_c& data = window.pimpl();
    const point_t client_point = to_client(window, point);

    if (layout_c* const layout = window.get_layout()) {
        const auto handler = data.press ? &layout_c::on_mouse_drag : &layout_c::on_mouse_move;
        if ((layout->*handler)(window.get_client_rect(), point) && alive) window.redraw();
        if (!alive) return;
    }
    if (data.press) {
        if (begins_drag(*data.press, client_point)) window.on_drag_begin(client_point);
        if (alive && data.press) window.on_mouse_drag(client_point);  // A drag and drop uses the press up.
    } else {
        window.on_mouse_move(client_point);
    }
    if (!alive) return;

    const hcursor_t cursor = window.get_cursor(client_point);
    if (cursor && cursor != data.cursor) os_set_cursor(data.cursor = cursor);
}

using button_handler_t = void (wnd_c::*)(point_t);

button_handler_t handler_of(mouse_button button, button_action action) {
    const auto pick = [action](button_handler_t down, button_handler_t up, button_handler_t twice) {
        return action == button_action::down ? down : action == button_action::up ? up : twice;
    };
    switch (button) {
    case mouse_button::left: return pick(&wnd_c::on_left_down, &wnd_c::on_left_up, &wnd_c::on_left_double);
    case mouse_button::right: return pick(&wnd_c::on_right_down, &wnd_c::on_right_up, &wnd_c::on_right_double);
    default: return pick(&wnd_c::on_middle_down, &wnd_c::on_middle_up, &wnd_c::on_middle_double);
    }
}

void button_on_layout(wnd_c& window, point_t point, bool down) {
    const weak<wnd_c> alive = &window;
    layout_c* const layout = window.get_layout();
    const auto handler = down ? &layout_c::on_left_down : &layout_c::on_left_up;
    if (layout && (layout->*handler)(window.get_client_rect(), point) && alive) window.redraw();
}

void click_box(wnd_c& window, hit_part box) {
    if (box == hit_part::float_box) {
        window.undock(false);
    } else if (box == hit_part::maximize_box) {
        window.show(os_is_maximized(window.hwnd()) ? show_mode::restore : show_mode::maximize);
    } else if (box == hit_part::minimize_box) {
        window.show(show_mode::minimize);
    } else if (window.is_floating() || window.is_docked()) {
        window.hide_docked();
    } else {
        window.raise_event(event::cancel);
    }
}

void button_on_part(wnd_c& window, hit_part part, point_t point, mouse_button button, button_action action) {
    const weak<wnd_c> alive = &window;
    pimpl_wnd_c& data = window.pimpl();
    const bool down = action != button_action::up, left = button == mouse_button::left;
    const point_t screen_point = to_screen(window, point);

    switch (part) {
    case hit_part::hscroll:
    case hit_part::vscroll:
        if (left && down) bar_of(data, part).on_button_down(point);
        if (left && !down) bar_of(data, part).on_button_up(point);
        break;
    case hit_part::client:
        if (left) button_on_layout(window, point, down);
        if (alive) (window.*handler_of(button, action))(to_client(window, point));
        break;
    case hit_part::close_box:
    case hit_part::float_box:
    case hit_part::maximize_box:
    case hit_part::minimize_box:
        if (!down && data.hot_part == part) click_box(window, part);
        if (alive) window.redraw();
        break;
    case hit_part::caption:
        if (!down) data.end_panel_drag(&screen_point);
        break;
    default: break;
    }
}

void change_focus(wnd_c& window, bool focused) {
    if (std::exchange(window.pimpl().has_focus, focused) == focused) return;
    if (window.repaint_on_focus()) window.redraw();
    focused ? window.on_focus_gained() : window.on_focus_lost();
}

}  // namespace

wnd_c* pimpl_wnd_c::find_grip_owner() const {
    for (wnd_c* window = &owner; window; window = window->get_ancestor(ancestor::container)) {
        if (!has_any(window->frame_word(), frame::size_grip) && !window->is_floating()) continue;
        return os_is_maximized(window->hwnd()) ? nullptr : window;
    }
    return nullptr;
}

pimpl_wnd_c::hit_t pimpl_wnd_c::hit_test(point_t point) const {
    if (wnd_c* const sized = find_grip_owner()) {
        const rect_t area = sized->get_rect_in_top();
        const rect_t grip{area.x1 - theme.size_grip, area.y1 - theme.size_grip, area.x1, area.y1};
        if (grip.contains(point)) return {hit_part::size_grip, sized, area};
    }

    const rect_t whole = owner.get_rect_in_top();
    if (!whole.contains(point)) return {hit_part::outside};

    const i32 caption_height = owner.get_caption_height();
    const rect_t body{whole.x0, whole.y0 + caption_height, whole.x1, whole.y1 - owner.get_bottom_bar_height()};
    if (point.y < body.y0) return {caption_part(owner, (whole.x1 - 1 - point.x) / caption_height), &owner, whole};
    if (point.y >= body.y1) return {hit_part::caption, &owner, whole};
    return {body_part(*this, body, point)};
}

void wnd_c::handle_mouse_move(point_t point) {
    const weak<wnd_c> self = this;
    os_is_under_cursor(hwnd()) ? enter(*this) : handle_mouse_leave();
    if (!self) return;

    pimpl_wnd_c& data = *pimpl_;
    const point_t screen_point = to_screen(*this, point);
    const hit_part was_hot = std::exchange(data.hot_part, data.hit_test(screen_point).part);
    const hit_part pressed = data.pressed_part();

    if (pressed == hit_part::hscroll || pressed == hit_part::vscroll) {
        bar_of(data, pressed).on_track(point);
    } else if (pressed == hit_part::caption || pressed == hit_part::size_grip) {
        drag_window(*this, screen_point);
    } else if ((data.press ? pressed : data.hot_part) == hit_part::client) {
        move_over_content(*this, point);
    }
    if (self && lit_box(pressed) == pressed && lit_box(data.hot_part) != lit_box(was_hot)) redraw();
}

void wnd_c::handle_mouse_button(point_t point, mouse_button button, button_action action) {
    const weak<wnd_c> self = this;
    pimpl_wnd_c& data = *pimpl_;
    const point_t screen_point = to_screen(*this, point);
    const wnd_data_t::hit_t hit = data.hit_test(screen_point);

    if (action == button_action::up) {
        if (!data.press || data.press->button != button) return;
        const hit_part pressed = data.pressed_part();
        data.hot_part = hit.part;
        data.press.reset();
        os_release_capture();
        if (self) button_on_part(*this, pressed, point, button, action);
    } else if (!data.press) {
        data.hot_part = hit.part;
        data.press = {button, hit, screen_point, to_client(*this, point)};
        // The capture comes first, so that a dialog which the change of focus opens cancels the press.
        os_set_capture(hwnd());
        if (self) enter(*this);
        if (self) set_focus();
        if (self && data.press) button_on_part(*this, hit.part, point, button, action);
    }
}

void wnd_c::handle_capture_lost() {
    const weak<wnd_c> self = this;
    const auto press = std::exchange(pimpl_->press, std::nullopt);
    if (!press) return;

    switch (const hit_part part = press->hit.part) {
    case hit_part::hscroll:
    case hit_part::vscroll: bar_of(*pimpl_, part).end_drag(); break;
    case hit_part::caption: pimpl_->end_panel_drag(nullptr); break;
    case hit_part::client:
        if (press->button == mouse_button::left) button_on_layout(*this, press->point - to_screen(*this, {}), false);
        if (self) on_press_cancelled();
        break;
    default: redraw();
    }
}

void wnd_c::handle_mouse_wheel(point_t screen_point, i32 delta) {
    const weak<wnd_c> self = this;
    if (on_mouse_wheel(screen_to_client(screen_point), delta) || !self) return;
    if (bar_word() != 0) {
        (has_any(bar_word(), bar::vertical) ? pimpl_->vscroll : pimpl_->hscroll).on_wheel(delta);
    } else if (parent()) {
        parent()->handle_mouse_wheel(screen_point, delta);
    }
}

void wnd_c::handle_mouse_leave() {
    const weak<wnd_c> self = this;
    bool repaint = lit_box(std::exchange(pimpl_->hot_part, hit_part::outside)) != hit_part::none;
    if (std::exchange(pimpl_->pointer_inside, false)) {
        repaint = repaint || repaint_on_hover();
        on_mouse_leave();
    }
    if (self && repaint) redraw();
}

void wnd_c::handle_mouse_hover(point_t client_point) {
    if (tracks_hover()) on_mouse_hover(client_point);
}

void wnd_c::deliver_drop(point_t screen_point, wnd_c& source, u32 format, std::span<const u8> data) {
    on_drop(screen_to_client(screen_point), source, format, data);
}

void wnd_c::handle_set_focus() { change_focus(*this, true); }
void wnd_c::handle_kill_focus() { change_focus(*this, false); }

bool wnd_c::propagates_enable() const { return get_layout() && get_layout()->propagates_enable(); }
bool wnd_c::repaint_on_enable() const { return wnd_c::propagates_enable() || !pimpl_->borders.empty(); }

void wnd_c::handle_enable(bool enabled) {
    if (std::exchange(pimpl_->enabled, enabled) == enabled) return;
    const weak<wnd_c> self = this;
    on_enable(enabled);
    if (self && propagates_enable()) {
        for (const weak<wnd_c>& child : children()) {
            if (child) child->enable(enabled);
        }
    }
    if (self && repaint_on_enable()) redraw();
}

}  // namespace quillmark::qmkit::sys::ui
