#include "sys/ui/layout.h"

#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

i32 constrain(i32 size, i32 min, i32 max, i32 fixed) {
    if (fixed > 0) return fixed;
    if (min > 0) size = std::max(size, min);
    return max > 0 ? std::min(size, max) : size;
}

rect_t inside_margins(const layout_c::entry_t& entry, const rect_t& cell) {
    return cell.inset(entry.sizing.margin.x, entry.sizing.margin.y);
}

}  // namespace

void layout_c::add_space(const sizing_t& sizing) { on_entry_added(entries_.push_back({sizing})); }
void layout_c::add_window(wnd_c& window, const sizing_t& sizing) {
    on_entry_added(entries_.push_back({sizing, &window}));
}

void layout_c::add_layout(owned<layout_c> layout, const sizing_t& sizing) {
    if (layout) on_entry_added(entries_.push_back({sizing, nullptr, std::move(layout)}));
}

point_t layout_c::measure_entry(const entry_t& entry) {
    const auto& [mode, fixed, min, max, margin] = entry.sizing;
    const point_t item = entry.layout   ? entry.layout->measure()
                         : entry.window ? entry.window->get_window_size()
                                        : point_t{};
    return point_t{constrain(item.x, min.x, max.x, fixed.x), constrain(item.y, min.y, max.y, fixed.y)} + margin +
           margin;
}

void layout_c::place_entry(const entry_t& entry, const rect_t& cell, bool redraw) {
    const rect_t inner = inside_margins(entry, cell);
    if (entry.layout) return entry.layout->arrange(inner, redraw);

    const weak<wnd_c> window = entry.window;
    if (!window) return;
    if (window->get_rect().size() != inner.size()) return window->set_rect(inner, redraw);
    // No size message will come, yet what is inside the window may have changed.
    window->set_pos(inner.origin(), true);
    if (window) window->relayout(redraw);
}

void layout_c::paint_entry(const entry_t& entry, const rect_t& cell, img_c& canvas) {
    if (entry.layout) entry.layout->paint(canvas, inside_margins(entry, cell));
}

}  // namespace quillmark::qmkit::sys::ui
