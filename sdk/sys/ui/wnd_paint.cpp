// Painting a window: its content first, then its chrome, in a back buffer.

#include "sys/img/theme.h"
#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui {
namespace {

void paint_border_boxes(img_c& canvas, const wnd_c& window) {
    const rgb8_c background = theme.colors[theme_color::background], field = theme.colors[theme_color::field];
    for (const auto& [first, last] : window.pimpl().borders) {
        if (!first || !last) continue;
        const rect_t a = first->get_rect_in_top(), b = last->get_rect_in_top();
        const rect_t both{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        const rect_t box = both.inset(-theme.pad_x, -theme.pad_y).moved(-window.get_rect_in_top().origin());
        const bool enabled = first->enabled() || last->enabled();
        const rgb8_c outline = enabled ? theme_shade(field) : average(theme_shade(field), background);
        draw_rounded_box(canvas, box, background, enabled ? field : background, outline, false);
    }
}

void paint_frame(img_c& canvas, const wnd_c& window) {
    const i32 width = window.get_border_width();
    const rect_t framed = window.get_client_rect().inset(-width);
    if (has_all(window.frame_word(), frame::sunken)) {
        canvas.draw_bevel_frame(framed, width);
    } else if (has_all(window.frame_word(), frame::raisen)) {
        canvas.draw_bevel_frame_inverse(framed, width);
    } else {
        canvas.draw_frame(framed, theme.colors[theme_color::frame], width);
    }
}

void paint_chrome(img_c& canvas, const wnd_c& window) {
    const pimpl_wnd_c& data = window.pimpl();
    const rect_t whole = rect_t::at({}, data.rect.size());
    if (window.has_frame_border()) paint_frame(canvas, window);
    if (has_any(data.bars, bar::horizontal)) data.hscroll.paint(canvas, {}, !data.enabled);
    if (has_any(data.bars, bar::vertical)) data.vscroll.paint(canvas, {}, !data.enabled);

    if (window.is_docked()) {
        draw_docked_caption(canvas, whole, window, data.pressed_part(), data.hot_part);
    } else if (window.has_caption()) {
        draw_window_bars(canvas, whole, window, data.pressed_part(), data.hot_part, os_is_maximized(data.hwnd));
    }

    // The grip lies over whichever descendants fill that corner, so each paints its share.
    if (const wnd_c* const sized = data.find_grip_owner()) {
        draw_size_grip(canvas, sized->get_rect_in_top().moved(-window.get_rect_in_top().origin()));
    }
}

bool floats(const wnd_c* window) { return window && (window->is_floating() || floats(window->parent())); }

void paint_dock_compass(img_c& canvas, const wnd_c& window) {
    if (layout::dock_compass.top.empty() || floats(&window)) return;
    const rgb8_c accent = theme.colors[theme_color::accent];
    for (const rect_t& zone_on_screen : layout::dock_compass.zones()) {
        const rect_t zone = zone_on_screen.moved(-window.get_rect_in_top().origin());
        canvas.set_clip(zone);
        canvas.blend_half(accent);
        canvas.draw_frame(zone, accent, 2);
    }
}

}  // namespace

void wnd_c::add_border(wnd_c& first, wnd_c* last) { pimpl_->borders.push_back({&first, last ? last : &first}); }
void wnd_c::clear_borders() { pimpl_->borders.clear(); }

void wnd_c::handle_paint(hdc_t dc) {
    if (!has_any(state_word(), wnd_state::visible) || get_rect().empty() || !can_paint()) return;

    // A width that is a multiple of four gives rows the alignment that the system wants.
    const point_t size{(get_rect().width() + 3) / 4 * 4, get_rect().height()};
    img_c canvas;
    if (!canvas.try_create(size.x, size.y, pixel_format::rgb8, 1, false)) return;
    canvas.fill(theme.colors[theme_color::background]);

    if (const rect_t client = get_client_rect(); !client.empty()) {
        const weak<wnd_c> self = this;
        canvas.set_clip(client);
        if (get_layout()) {
            get_layout()->paint(canvas, pimpl_->content_rect());
        } else {
            paint(canvas, client, pimpl_->content_rect().origin());
        }
        if (!self) return;
        paint_border_boxes(canvas, *this);
        canvas.set_clip(canvas.bounds());
    }
    paint_chrome(canvas, *this);
    paint_dock_compass(canvas, *this);

    canvas.swap_channels(0, 2);
    os_blit_rgb(dc, canvas.bytes(), size, size, {});
}

}  // namespace quillmark::qmkit::sys::ui
