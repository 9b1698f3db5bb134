// A window's chrome, coordinates and layout.

#include "sys/img/theme.h"
#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using control::scrollbar::reason;

constexpr u32 scrolls_h = frame::lock_scroll_h | frame::auto_scroll_h;
constexpr u32 scrolls_v = frame::lock_scroll_v | frame::auto_scroll_v;

bool is_panel(const wnd_c& window) { return window.is_floating() || window.is_docked(); }

point_t client_size_of(const wnd_c& window) {
    const point_t size = window.get_client_rect().size();
    return {std::max(size.x, 0), std::max(size.y, 0)};
}

void choose_bars(pimpl_wnd_c& data, point_t content) {
    const u32 before = data.bars;
    data.bars = with_bits(0, bar::horizontal, has_any(data.frame, frame::lock_scroll_h)) |
                with_bits(0, bar::vertical, has_any(data.frame, frame::lock_scroll_v));
    // Each bar takes room from the other axis, so the horizontal one gets a second look.
    for (const u32 candidate : {bar::horizontal, bar::vertical, bar::horizontal}) {
        const point_t view = client_size_of(data.owner);
        const bool needed = candidate == bar::horizontal ? has_any(data.frame, scrolls_h) && view.x < content.x
                                                         : has_any(data.frame, scrolls_v) && view.y < content.y;
        if (needed) data.bars |= candidate;
    }
    if (has_any(before ^ data.bars, bar::horizontal)) data.hscroll.set_offset(0, reason::configured);
    if (has_any(before ^ data.bars, bar::vertical)) data.vscroll.set_offset(0, reason::configured);
}

void configure_bars(pimpl_wnd_c& data, point_t content) {
    const wnd_c& window = data.owner;
    const bool horizontal = has_any(data.bars, bar::horizontal), vertical = has_any(data.bars, bar::vertical);
    const rect_t framed = window.get_client_rect().inset(-window.get_border_width());
    const i32 gap = theme.scrollbar_gap, borders = 2 * window.get_border_width();
    const point_t view = client_size_of(window), line = window.get_scroll_step(), wheel = window.get_wheel_step();

    data.hscroll.set_origin({framed.x0, framed.y1 + gap});
    data.vscroll.set_origin({framed.x1 + gap, framed.y0});
    if (horizontal) data.hscroll.configure(content.x, view.x, view.x + borders + (vertical ? gap : 0), line.x, wheel.x);
    if (vertical) data.vscroll.configure(content.y, view.y, view.y + borders + (horizontal ? gap : 0), line.y, wheel.y);
}

}  // namespace

u32 wnd_c::frame_word() const { return pimpl_->frame; }
u32 wnd_c::bar_word() const { return pimpl_->bars; }

bool wnd_c::is_child_style() const {
    return has_any(frame_word(), frame::child) || has_all(frame_word(), frame::childtool);
}

bool wnd_c::has_frame_border() const { return has_any(frame_word(), frame::border) || is_floating(); }
bool wnd_c::has_caption() const { return has_all(frame_word(), frame::caption) || is_panel(*this); }
bool wnd_c::has_close_box() const { return has_any(frame_word(), frame::close_box) || is_panel(*this); }
bool wnd_c::has_maximize_box() const { return has_any(frame_word(), frame::maximize_box) && !is_panel(*this); }
bool wnd_c::has_minimize_box() const { return has_all(frame_word(), frame::minimize_box) && !is_panel(*this); }

i32 wnd_c::get_caption_height() const {
    if (is_docked()) return theme.caption_docked_height;
    if (is_floating()) return theme.caption_floating_height;
    if (has_all(frame_word(), frame::tool)) return theme.caption_tool_height;
    if (has_all(frame_word(), frame::childtool)) return theme.caption_childtool_height;
    return has_caption() ? theme.caption_height : 0;
}

i32 wnd_c::get_border_width() const { return has_frame_border() ? theme.border_width : 0; }

i32 wnd_c::get_bottom_bar_height() const {
    return has_all(frame_word(), frame::bottom_bar) && !is_panel(*this) ? theme.bottom_bar_height : 0;
}

point_t wnd_c::get_chrome_size() const { return -pimpl_->client_rect_of({}).size(); }

rect_t pimpl_wnd_c::client_rect_of(const rect_t& window) const {
    const i32 band = theme.scrollbar_gap + theme.scrollbar_width;
    rect_t client = window.inset(owner.get_border_width());
    client.y0 += owner.get_caption_height();
    client.x1 -= has_any(bars, bar::vertical) ? band : 0;
    client.y1 -= owner.get_bottom_bar_height() + (has_any(bars, bar::horizontal) ? band : 0);
    return client;
}

point_t pimpl_wnd_c::scroll_offset() const {
    return {has_any(bars, bar::horizontal) ? hscroll.get_offset() : 0,
            has_any(bars, bar::vertical) ? vscroll.get_offset() : 0};
}

rect_t pimpl_wnd_c::content_rect() const {
    const rect_t client = owner.get_client_rect();
    const point_t origin = client.origin() - scroll_offset();
    return {origin.x, origin.y, client.x1, client.y1};
}

rect_t wnd_c::get_rect() const { return pimpl_->rect; }
rect_t wnd_c::get_client_rect() const { return pimpl_->client_rect_of(rect_t::at({}, get_rect().size())); }

rect_t wnd_c::get_rect_in_top() const {
    const wnd_c* const container = get_ancestor(ancestor::container);
    return container ? get_rect().moved(container->get_rect_in_top().origin()) : get_rect();
}

point_t wnd_c::client_to_content(point_t point) const { return point + pimpl_->scroll_offset(); }
point_t wnd_c::screen_to_client(point_t point) const { return point - client_to_top({}); }

point_t wnd_c::client_to_top(point_t point) const {
    return point + get_client_rect().origin() + get_rect_in_top().origin();
}

void wnd_c::set_rect(const rect_t& rect, bool repaint) {
    const weak<wnd_c> self = this;
    os_set_window_rect(hwnd(), rect);
    if (self && repaint) redraw();
}

void wnd_c::set_pos(point_t position, bool repaint) {
    const weak<wnd_c> self = this;
    os_set_window_pos(hwnd(), position);
    if (self && repaint) redraw();
}

void wnd_c::handle_move(point_t position) {
    pimpl_->rect = rect_t::at(position, get_rect().size());
    pimpl_->update_clip();
    on_move(position);
}

void wnd_c::handle_size(point_t size, size_state state) {
    const weak<wnd_c> self = this;
    pimpl_->rect = rect_t::at(get_rect().origin(), size);
    pimpl_->update_clip();
    relayout(true);
    if (self) on_size(get_client_rect().size(), state);
}

point_t wnd_c::get_content_size() const { return get_layout() ? get_layout()->measure() : point_t{}; }

point_t wnd_c::get_window_size() const {
    const point_t content = get_content_size();
    return get_chrome_size() +
           point_t{has_any(frame_word(), scrolls_h) ? 0 : content.x, has_any(frame_word(), scrolls_v) ? 0 : content.y};
}

point_t wnd_c::get_wheel_step() const {
    const point_t line = get_scroll_step();
    return {3 * line.x, 3 * line.y};
}

layout_c* wnd_c::get_layout() const { return pimpl_->layout.get(); }

void wnd_c::set_layout(owned<layout_c> layout) {
    pimpl_->layout = std::move(layout);
    pimpl_->arrange_content(false);
}

void wnd_c::relayout(bool repaint) {
    if (!has_any(state_word(), wnd_state::layout)) return;
    const point_t content = get_content_size();
    const u32 bars_before = bar_word();
    choose_bars(*pimpl_, content);
    // Content that wraps grows longer in the room that a new bar leaves it.
    if (bar_word() != 0) configure_bars(*pimpl_, bar_word() == bars_before ? content : get_content_size());
    if (get_layout()) {
        pimpl_->arrange_content(repaint);
    } else if (repaint) {
        redraw();
    }
}

void pimpl_wnd_c::arrange_content(bool redraw) {
    if (!layout) return;
    const weak<wnd_c> window = &owner;
    layout->arrange(content_rect(), redraw);
    if (!window) return;
    for (const child_t& child : children) child.window->pimpl().update_clip();
}

void pimpl_wnd_c::update_clip() {
    const wnd_c* const container = owner.get_ancestor(ancestor::container);
    std::optional<rect_t> wanted;
    if (container && container->bar_word() != 0) {
        const rect_t shown = intersect(rect, container->get_client_rect());
        if (shown != rect) wanted = shown.empty() ? rect_t{} : shown.moved(-rect.origin());
    }
    if (std::exchange(clip, wanted) != wanted) os_clip_window(hwnd, wanted);
}

void pimpl_wnd_c::on_scroll(control::scrollbar::state_t&, reason why, i32) {
    if (why != reason::user) return;  // The relayout that reconfigures a bar goes on to arrange the content itself.
    const weak<wnd_c> window = &owner;
    arrange_content(false);
    if (window) window->redraw();
}

}  // namespace quillmark::qmkit::sys::ui
