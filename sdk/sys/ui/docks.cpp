#include "sys/ui/docks.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/themed.h"
#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui::layout {
namespace {

constexpr i32 placeholder_frame = 3;

/// Every node of a tree with its rectangle, parents first.
template <class Node>
std::vector<std::pair<Node*, rect_t>> spread(Node& root, const rect_t& rect) {
    std::vector<std::pair<Node*, rect_t>> nodes{{&root, rect}};
    for (size_t next = 0; next < nodes.size(); ++next) {
        const auto [node, area] = nodes[next];
        for (size_t i = 0; i < node->children.size(); ++i)
            nodes.emplace_back(&node->children[i], node->child_rect(area, i));
    }
    return nodes;
}

rect_t panel_rect(const bsp_t& leaf, const rect_t& rect) {
    const rect_t inside = leaf.body_rect(rect).inset(1);
    return rect_t::at(inside.origin(), {std::max(inside.width(), 0), std::max(inside.height(), 0)});
}

void paint_band(img_c& canvas, const rect_t& band, split_type type, bool held) {
    img_c grip;
    make_theme_glyph(grip, type == split_type::horz ? theme_glyph::splitter_h : theme_glyph::splitter_v, false);
    if (held) grip.blend_half(theme.colors[theme_color::accent]);
    const rect_t clip = canvas.set_clip(intersect(band, canvas.clip()));
    canvas.blit_at(band.center().x, band.center().y, grip, blit_flag::center);
    canvas.set_clip(clip);
}

}  // namespace

void docks_c::on_entry_added(const entry_t& entry) {
    if (!entry.window) return;
    root_.add(panels_.size());
    panels_.push_back(entry.window);
    entry.window->set_docked(true);
}

std::optional<size_t> docks_c::find_panel(const wnd_c* window) const {
    const auto found = std::ranges::find(panels_, window, &weak<wnd_c>::get);
    return found == panels_.end() ? std::nullopt : std::optional<size_t>(found - panels_.begin());
}

void docks_c::tidy_root() {
    root_.normalize();
    hit_.reset();
}

void docks_c::arrange(const rect_t& rect, bool) {
    rect_ = rect;
    for (size_t panel = 0; panel < panels_.size(); ++panel) {
        if (!panels_[panel] && root_.remove(panel)) tidy_root();
    }

    // Planned first, because the panels' handlers may change this layout or release it.
    struct placement_t {
        weak<wnd_c> window;
        rect_t rect;
        bool shown;
    };
    std::vector<placement_t> plan;
    for (const auto& [node, area] : spread(shown_tree(), rect)) {
        for (size_t i = 0; i < node->panels.size(); ++i) {
            plan.push_back({window_of(node->panels[i]), panel_rect(*node, area), i == node->active});
        }
    }
    for (const auto& [window, area, shown] : plan) {
        if (window && window->is_docked()) window->set_rect(area, false);
        if (window && window->is_docked()) window->show(shown ? show_mode::show : show_mode::hide);
    }
}

void docks_c::paint(img_c& canvas, const rect_t& rect) {
    for (const auto& [node, area] : spread(shown_tree(), rect)) {
        if (node->children.empty()) paint_leaf(canvas, *node, area);
        for (size_t i = 0; i + 1 < node->children.size(); ++i) {
            paint_band(canvas, node->band_rect(area, i), node->type, hit_ && hit_->split == node && hit_->child == i);
        }
    }
}

void docks_c::paint_leaf(img_c& canvas, const bsp_t& leaf, const rect_t& rect) const {
    if (rect.empty()) return;
    if (leaf.panels.empty()) return canvas.fill_rect(rect, theme.colors[theme_color::face]);

    canvas.draw_bevel_frame_inverse(leaf.body_rect(rect));
    if (leaf.panels[leaf.active] == bsp_t::placeholder) {
        canvas.fill_rect(panel_rect(leaf, rect), theme.colors[theme_color::face]);
        canvas.draw_frame(panel_rect(leaf, rect), theme.colors[theme_color::accent], placeholder_frame);
    }
    if (!leaf.has_tabs()) return;

    for (size_t i = 0; i < leaf.panels.size(); ++i) {
        const wnd_c* const window = window_of(leaf.panels[i]);
        draw_tab(canvas, leaf.tab_rect(rect, i), window ? window->get_caption().view() : L"New tab", i == leaf.active,
                 false, nullptr, false);
    }
    const i32 tabs_end = leaf.tab_rect(rect, leaf.panels.size() - 1).x1;
    if (tabs_end < rect.x1)
        canvas.fill_rect(tabs_end, rect.y0, rect.x1, leaf.body_rect(rect).y0, theme.colors[theme_color::tab_strip]);
}

bool docks_c::on_left_down(const rect_t& client, point_t point) {
    hit_.reset();
    for (const auto& [node, area] : spread(root_, client)) {
        if (!area.contains(point)) continue;
        for (size_t i = 0; i < node->panels.size(); ++i) {
            if (i == node->active || !node->tab_rect(area, i).contains(point)) continue;
            node->active = i;
            arrange(client, false);
            return true;
        }
        for (size_t i = 0; i + 1 < node->children.size(); ++i) {
            const rect_t band = node->band_rect(area, i);
            if (!band.contains(point)) continue;
            hit_ = {node, i, area, point - band.origin()};
            return true;
        }
    }
    return false;
}

bool docks_c::on_mouse_drag(const rect_t& client, point_t point) {
    if (!hit_) return false;
    hit_->split->move_band(hit_->rect, hit_->child, point - hit_->grab);
    arrange(client, false);
    return true;
}

void docks_c::remove_window(wnd_c& window, const rect_t& client) {
    if (const auto panel = find_panel(&window)) root_.remove(*panel);
    tidy_root();
    arrange(client, false);
}

bool docks_c::dock_window(wnd_c& window, const rect_t& client, point_t point) {
    const auto panel = find_panel(&window);
    const bool docked = panel && root_.dock(*panel, client, point, dock_compass);
    tidy_root();
    dock_compass = {};
    return docked;
}

void docks_c::show_dock_preview() {
    preview_ = root_;
    dock_compass = {};
}

void docks_c::hide_dock_preview() {
    preview_.reset();
    dock_compass = {};
}

bool docks_c::apply_dock_preview(point_t origin, const rect_t& client, point_t point) {
    if (!preview_) return false;
    bsp_t tree = root_;
    dock_compass_t compass;
    tree.dock(bsp_t::placeholder, client, point, compass);
    tree.normalize();
    if (!compass.top.empty()) compass = compass.moved(origin);
    if (tree == *preview_ && compass.top == dock_compass.top) return false;

    preview_ = std::move(tree);
    dock_compass = compass;
    arrange(client, false);
    return true;
}

}  // namespace quillmark::qmkit::sys::ui::layout
