#pragma once

#include <array>
#include <string_view>

#include "sys/base.h"
#include "sys/geometry.h"
#include "sys/list.h"
#include "sys/ui/weak.h"

namespace quillmark::qmkit::sys {
class img_c;
}

namespace quillmark::qmkit::sys::ui {

class wnd_c;

/// What an entry gets along the axis of a list: its measured size, its fixed size, or a share of what is left.
enum class sizing_mode : u32 { natural, fixed, stretch };

/// How a layout sizes one entry, as in `{.mode = sizing_mode::fixed, .fixed = {80, 0}}`. A size of 0 does not apply.
struct sizing_t {
    sizing_mode mode = sizing_mode::natural;
    point_t fixed{}, min{}, max{};
    point_t margin{};  ///< On each side.
};

/// Arranges windows, nested layouts and spaces in a window's client area. Rectangles and points are in the
/// coordinates of that whole window, chrome included.
class layout_c : public xclass_c<base_c, cid::layout> {
public:
    /// A space has neither a window nor a layout. A window that has gone leaves a space.
    struct entry_t {
        sizing_t sizing;
        weak<wnd_c> window;
        owned<layout_c> layout;
    };

    void set_margins(point_t margins) { margins_ = margins; }
    void add_space(const sizing_t& sizing);
    void add_layout(owned<layout_c> layout, const sizing_t& sizing);
    void add_window(wnd_c& window, const sizing_t& sizing);

    const xlist_c<entry_t>& entries() const { return entries_; }
    point_t margins() const { return margins_; }
    /// For `weak`: the handlers of a window that is being placed may replace the layout.
    std::weak_ptr<const void> life() const { return life_; }

    virtual point_t measure() const { return {}; }
    virtual void arrange(const rect_t& rect, bool redraw) = 0;
    /// Paints between the windows, over the theme's background. `rect` is the one that `arrange` was given.
    virtual void paint(img_c& canvas, const rect_t& rect) = 0;

    /// Whether disabling the window disables its children.
    virtual bool propagates_enable() const { return false; }

    // The pointer over the window's client area. True asks for a repaint.
    virtual bool on_mouse_move(const rect_t& /*client*/, point_t) { return false; }
    virtual bool on_mouse_drag(const rect_t& /*client*/, point_t) { return false; }
    virtual bool on_left_down(const rect_t& /*client*/, point_t) { return false; }
    /// Also called when the press is cancelled.
    virtual bool on_left_up(const rect_t& /*client*/, point_t) { return false; }

    /// A docked window floats off.
    virtual void remove_window(wnd_c&, const rect_t& /*client*/) {}
    /// A floating window is dropped at a point; returns whether it docks.
    virtual bool dock_window(wnd_c&, const rect_t& /*client*/, point_t) { return false; }
    virtual void show_dock_preview() {}
    virtual void hide_dock_preview() {}
    /// A floating window is dragged over a point; returns whether the preview changed. `origin` is the window's
    /// corner on the screen, which places `layout::dock_compass`.
    virtual bool apply_dock_preview(point_t /*origin*/, const rect_t& /*client*/, point_t) { return false; }

    // The arrangement that the user made, for layouts that have one.
    virtual bool load_text(std::string_view /*xml*/) { return true; }
    virtual bool load_file(const wchar_t* /*path*/) { return true; }
    [[nodiscard]] virtual bool save_file(const wchar_t* /*path*/) const { return true; }

protected:
    virtual void on_entry_added(const entry_t&) {}

    /// The size that an entry asks for, its margins included.
    static point_t measure_entry(const entry_t& entry);
    static void place_entry(const entry_t& entry, const rect_t& cell, bool redraw);
    static void paint_entry(const entry_t& entry, const rect_t& cell, img_c& canvas);

private:
    xlist_c<entry_t> entries_;
    point_t margins_;
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

namespace layout {

/// The places, on the screen, where a dragged panel would dock.
struct dock_compass_t {
    rect_t top, bottom, left, right, centre;

    constexpr std::array<rect_t, 5> zones() const { return {top, bottom, left, right, centre}; }
    constexpr dock_compass_t moved(point_t by) const {
        return {top.moved(by), bottom.moved(by), left.moved(by), right.moved(by), centre.moved(by)};
    }
};

/// Set by the docking layout during a preview. Every window that does not float paints it while `top` is not empty.
inline dock_compass_t dock_compass;

}  // namespace layout
}  // namespace quillmark::qmkit::sys::ui
