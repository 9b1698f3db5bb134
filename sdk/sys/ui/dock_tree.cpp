#include "sys/ui/dock_tree.h"

#include <cmath>

#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::layout {
namespace {

/// A drop counts this far outside the rectangle that the compass shows, which closes the gaps between them.
constexpr i32 zone_slack = 4;

dock_compass_t compass_of(const rect_t& leaf) {
    constexpr i32 half_centre = 24, arm_start = 28, arm_end = 52;
    return dock_compass_t{.top = {-half_centre, -arm_end, half_centre, -arm_start},
                          .bottom = {-half_centre, arm_start, half_centre, arm_end},
                          .left = {-arm_end, -half_centre, -arm_start, half_centre},
                          .right = {arm_start, -half_centre, arm_end, half_centre},
                          .centre = rect_t{}.inset(-half_centre)}
        .moved(leaf.center());
}

struct side_t {
    rect_t dock_compass_t::*zone;
    split_type along;
    bool after;
};

constexpr side_t sides[] = {
    {&dock_compass_t::top, split_type::horz, false},
    {&dock_compass_t::bottom, split_type::horz, true},
    {&dock_compass_t::left, split_type::vert, false},
    {&dock_compass_t::right, split_type::vert, true},
};

}  // namespace

float bsp_t::boundary(size_t child) const {
    return child == 0 ? 0.0f : child >= children.size() ? 1.0f : children[child - 1].ratio;
}

/// The part of `rect` between two distances along the axis that this node divides.
rect_t bsp_t::slice(const rect_t& rect, i32 from, i32 to) const {
    if (type == split_type::horz) return {rect.x0, rect.y0 + from, rect.x1, rect.y0 + to};
    return {rect.x0 + from, rect.y0, rect.x0 + to, rect.y1};
}

i32 bsp_t::split_line(const rect_t& rect, size_t child) const {
    const i32 extent = type == split_type::horz ? rect.height() : rect.width();
    return static_cast<i32>(std::floor(boundary(child) * static_cast<float>(extent)));
}

rect_t bsp_t::child_rect(const rect_t& rect, size_t child) const {
    return slice(rect, split_line(rect, child) + (child > 0 ? band_width / 2 : 0),
                 split_line(rect, child + 1) - (child + 1 < children.size() ? band_width / 2 : 0));
}

rect_t bsp_t::band_rect(const rect_t& rect, size_t child) const {
    const i32 line = split_line(rect, child + 1);
    return slice(rect, line - band_width / 2, line + band_width / 2);
}

void bsp_t::move_band(const rect_t& rect, size_t child, point_t corner) {
    const auto along = [this](point_t p) { return type == split_type::horz ? p.y : p.x; };
    const i32 line = along(corner - rect.origin()) + band_width / 2, extent = along(rect.size());
    if (extent <= 0) return;
    const float lower = boundary(child), upper = boundary(child + 2);
    const float wanted = static_cast<float>(line) / static_cast<float>(extent);
    children[child].ratio = std::max(std::min(wanted, std::lerp(lower, upper, 0.9f)), std::lerp(lower, upper, 0.1f));
}

rect_t bsp_t::tab_rect(const rect_t& rect, size_t tab) const {
    return {rect.x0 + tab_start(tab, panels.size(), rect.width()), rect.y0,
            rect.x0 + tab_start(tab + 1, panels.size(), rect.width()), rect.y0 + tab_depth};
}

// The last row of the tabs is the first of the frame.
rect_t bsp_t::body_rect(const rect_t& rect) const {
    return {rect.x0, rect.y0 + (has_tabs() ? tab_depth - 1 : 0), rect.x1, rect.y1};
}

void bsp_t::add(size_t panel) {
    if (!children.empty()) return children.front().add(panel);
    active = panels.size();
    panels.push_back(panel);
}

bool bsp_t::dock(size_t panel, const rect_t& rect, point_t point, dock_compass_t& compass) {
    compass = {};
    return rect.contains(point) && dock_below(nullptr, panel, rect, point, compass);
}

bool bsp_t::dock_below(bsp_t* parent, size_t panel, const rect_t& rect, point_t point, dock_compass_t& compass) {
    for (size_t i = 0; i < children.size(); ++i) {
        const rect_t part = child_rect(rect, i);
        if (part.contains(point)) return children[i].dock_below(this, panel, part, point, compass);
    }
    if (!children.empty()) return false;

    compass = compass_of(rect);
    for (const auto& [zone, along, after] : sides) {
        if (panels.empty() || !(compass.*zone).inset(-zone_slack).contains(point)) continue;
        if (parent && parent->type == along) {
            parent->insert(panel, static_cast<size_t>(this - parent->children.data()) + after);
        } else {
            split(panel, along, after);
        }
        return true;
    }
    if (!compass.centre.inset(-zone_slack).contains(point)) return false;
    add(panel);
    return true;
}

void bsp_t::split(size_t panel, split_type along, bool panel_last) {
    bsp_t former = std::exchange(*this, {.type = along, .ratio = ratio});
    children.push_back({.panels = {panel}});
    children.insert(panel_last ? children.begin() : children.end(), std::move(former));
    children.front().ratio = 0.5f;
    children.back().ratio = 1.0f;
}

// The new child takes the nearer half of each neighbour, or a third of the only one when it comes first.
void bsp_t::insert(size_t panel, size_t index) {
    const float line = boundary(index), next = boundary(index + 1);
    if (index > 0) children[index - 1].ratio = std::lerp(boundary(index - 1), line, 0.5f);
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index),
                    {.ratio = std::lerp(line, next, index == 0 ? 0.33f : 0.5f), .panels = {panel}});
}

bool bsp_t::remove(size_t panel) {
    if (std::erase(panels, panel) == 0) {
        return std::ranges::any_of(children, [&](bsp_t& child) { return child.remove(panel); });
    }
    active = 0;
    return true;
}

void bsp_t::normalize() {
    for (bsp_t& child : children) child.normalize();
    std::erase_if(children, [](const bsp_t& child) { return child.panels.empty() && child.children.empty(); });
    if (children.size() != 1) return;
    bsp_t only = std::move(children.front());
    only.ratio = ratio;
    *this = std::move(only);
}

}  // namespace quillmark::qmkit::sys::ui::layout
