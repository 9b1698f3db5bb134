#pragma once

#include <optional>
#include <vector>

#include "sys/ui/layout.h"

namespace quillmark::qmkit::sys::ui::layout {

/// How a node of the docking tree is divided. The name is that of the bands between its children.
enum class split_type : u8 {
    horz,  ///< One child above the other.
    vert,  ///< Side by side.
};

/// A node of the docking tree: a leaf that shows one of its panels, or a split with children and no panels.
/// It knows panels by number only, and is told its rectangle by whoever asks.
struct bsp_t {
    /// Stands for the dragged panel in a preview.
    static constexpr size_t placeholder = ~size_t{0};
    static constexpr i32 band_width = 8;

    split_type type = split_type::horz;
    float ratio = 0.5f;  ///< The fraction of its parent at which this child ends. The last child's means nothing.
    size_t active = 0;   ///< The place in `panels` of the one shown.
    std::vector<size_t> panels;
    std::vector<bsp_t> children;

    friend bool operator==(const bsp_t&, const bsp_t&) = default;

    rect_t child_rect(const rect_t& rect, size_t child) const;
    /// The band that follows that child.
    rect_t band_rect(const rect_t& rect, size_t child) const;
    /// Moves that band's corner toward a point, but not onto the bands next to it.
    void move_band(const rect_t& rect, size_t child, point_t corner);

    bool has_tabs() const { return panels.size() > 1; }
    rect_t tab_rect(const rect_t& rect, size_t tab) const;
    /// What the tabs leave of a leaf: the panel and the frame around it.
    rect_t body_rect(const rect_t& rect) const;

    /// Makes the panel the last and the active tab of the first leaf.
    void add(size_t panel);
    /// Sets `compass` to that of the leaf under the point, and docks the panel if the point is in one of its zones.
    bool dock(size_t panel, const rect_t& rect, point_t point, dock_compass_t& compass);
    /// False when the tree does not hold the panel. It may leave an empty leaf.
    bool remove(size_t panel);
    /// Drops empty leaves and dissolves splits with a single child.
    void normalize();

private:
    /// The fraction of this node at which a child starts; 1 for the one after the last.
    float boundary(size_t child) const;
    rect_t slice(const rect_t& rect, i32 from, i32 to) const;
    i32 split_line(const rect_t& rect, size_t child) const;
    bool dock_below(bsp_t* parent, size_t panel, const rect_t& rect, point_t point, dock_compass_t& compass);
    void split(size_t panel, split_type along, bool panel_last);
    void insert(size_t panel, size_t index);
};

}  // namespace quillmark::qmkit::sys::ui::layout
