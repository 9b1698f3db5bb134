// Floating a docked window and docking it again. Where it lands is for the parent's layout to say.

#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr u8 dragged_opacity = 178, opaque = 255;

/// The parent of a docked or floating window, provided that it has a layout.
wnd_c* dock_site_of(const wnd_c& panel) {
    wnd_c* const parent = panel.parent();
    return (panel.is_floating() || panel.is_docked()) && parent && parent->get_layout() ? parent : nullptr;
}

/// A panel that merely stretches prefers next to no size, and would float as a speck that nobody can grab.
point_t floating_size(point_t preferred, point_t docked) {
    static constexpr i32 least_usable = 64;
    const auto choose = [](i32 wanted, i32 now) {
        return wanted >= least_usable ? wanted : std::max(now, least_usable);
    };
    return {choose(preferred.x, docked.x), choose(preferred.y, docked.y)};
}

/// The left edge that keeps the pointer over a window which shrinks to `width`, in its middle if possible.
i32 left_edge_under(const rect_t& docked, i32 width, const point_t* pointer) {
    if (!pointer) return docked.x0;
    if (pointer->x - docked.x1 > -(width / 2)) return docked.x1 - width;
    return std::max(docked.x0, pointer->x - width / 2);
}

}  // namespace

u32 wnd_c::float_word() const { return pimpl_->float_dock; }
void wnd_c::set_docked(bool docked) { pimpl_->float_dock = docked && parent() ? dock_state::docked : 0; }

void wnd_c::undock(bool drag, const point_t* pointer) {
    if (!dock_site_of(*this)) return;
    const weak<wnd_c> self = this;
    if (is_docked()) {
        const rect_t docked = get_rect_in_top();
        const point_t size = floating_size(get_min_size(), docked.size());
        const rect_t floating = rect_t::at({left_edge_under(docked, size.x, pointer), docked.y0}, size);
        if (pimpl_->press) pimpl_->press->hit.rect = floating;
        float_at(floating);
    }
    if (!self) return;
    pimpl_->float_dock = with_bits(float_word(), dock_state::dragged, drag);
    if (drag) pimpl_->drag_site = parent();
}

void wnd_c::float_at(const rect_t& rect) {
    const weak<wnd_c> self = this, site = dock_site_of(*this);
    if (!site) return;
    if (is_floating()) return set_rect(rect, false);

    site->get_layout()->remove_window(*this, site->get_client_rect());
    if (!self) return;
    pimpl_->float_dock = (float_word() & ~dock_state::docked) | dock_state::floating;
    pimpl_->update_clip();
    os_float_window(hwnd(), rect);
    if (self) pimpl_->arrange_content(false);
    if (site) site->pimpl_->arrange_content(true);
    // Neither window has been repainted for the move.
    if (site) site->redraw_tree();
}

void wnd_c::dock(point_t point) {
    const weak<wnd_c> self = this, site = dock_site_of(*this);
    if (!site || !is_floating()) return;

    pimpl_->float_dock &= ~dock_state::dragged;
    if (site->get_layout()->dock_window(*this, site->get_client_rect(), point) && self) {
        dock_directly();
        if (self) show();
    }
    if (site) site->pimpl_->arrange_content(true);
    if (site) site->redraw();
}

void wnd_c::dock_directly() {
    const weak<wnd_c> self = this, site = dock_site_of(*this);
    if (!site || !is_floating()) return;
    show(show_mode::hide);
    if (!self) return;
    os_dock_window(hwnd(), site->hwnd());
    set_docked(true);
    pimpl_->arrange_content(false);
}

void wnd_c::hide_docked() {
    if (!dock_site_of(*this)) return;
    const weak<wnd_c> self = this;
    if (!is_hidden_by_dock()) undock(false);
    if (!self) return;
    pimpl_->float_dock |= dock_state::hidden;
    show(show_mode::hide);
}

void wnd_c::show_docked() {
    if (!dock_site_of(*this)) return;
    pimpl_->float_dock &= ~dock_state::hidden;
    show();
}

void pimpl_wnd_c::drag_panel(point_t screen_point) {
    const weak<wnd_c> panel = &owner, site = dock_site_of(owner);
    if (!site) return;

    if (has_any(float_dock, dock_state::dragged)) {
        os_set_window_pos(hwnd, press->hit.rect.origin() + screen_point - press->point);
    } else {
        if (screen_point == press->point) return;  // The system reports a move when the capture changes hands.
        owner.undock(true, &screen_point);
        if (!panel) return;
        os_set_window_opacity(hwnd, dragged_opacity);
        site->get_layout()->show_dock_preview();
        if (!press) return end_panel_drag(nullptr);
    }
    if (!panel) return;

    const point_t origin = site->get_rect_in_top().origin();
    const bool changed = site->get_layout()->apply_dock_preview(origin, site->get_client_rect(), screen_point - origin);
    if (changed && site) site->redraw_tree();
}

void pimpl_wnd_c::end_panel_drag(const point_t* drop_point) {
    const weak<wnd_c> site = std::exchange(drag_site, nullptr);
    if (!site) return;

    const bool drops = drop_point && has_any(float_dock, dock_state::dragged) && site->get_layout();
    float_dock &= ~dock_state::dragged;
    layout::dock_compass = {};  // The layout that set it may have been replaced.
    os_set_window_opacity(hwnd, opaque);
    if (!drops) return site->pimpl().cancel_dock_preview();

    site->get_layout()->hide_dock_preview();
    owner.dock(*drop_point - site->get_rect_in_top().origin());
    if (site) site->redraw_tree();
}

void pimpl_wnd_c::cancel_dock_preview() {
    const weak<wnd_c> site = &owner;
    if (layout) layout->hide_dock_preview();
    arrange_content(true);
    if (site) site->redraw_tree();
}

}  // namespace quillmark::qmkit::sys::ui
