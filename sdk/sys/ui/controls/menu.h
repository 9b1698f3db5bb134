#pragma once

#include <optional>
#include <vector>

#include "sys/ui/control.h"
#include "sys/ui/controls/reopen_guard.h"

namespace quillmark::qmkit::sys::ui::control {

/// A menu bar, one of its submenus, or the popup that shows a submenu. It follows the mouse and takes no keys.
///
/// Only the bar is created by its user. A submenu never becomes a window: each opening copies its entries to a new
/// popup.
class menu_c : public xclass_c<control_c, cid::control_menu> {
public:
    /// The item is not owned.
    void add_cmdui(cmdui_c& item) { items_.push_back({.cmdui = &item}); }
    void add_separator() { items_.emplace_back(); }
    /// The entry shows the submenu's `get_label`.
    menu_c& add_submenu(owned<menu_c> submenu);

    /// The popup that is open from this bar or popup, or null.
    menu_c* open_popup() const { return open_popup_.get(); }
    /// Where each entry lies, in client coordinates.
    std::vector<rect_t> entry_rects() const;

    point_t get_content_size() const override;
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;

    void on_left_down(point_t point) override;
    void on_mouse_move(point_t point) override;
    void on_mouse_leave() override { set_hot({}); }
    void on_focus_lost() override;
    void on_timer(u32 id) override;

    bool tracks_hover() const override { return true; }

private:
    static constexpr u32 style_popup = 0x1;

    /// With neither pointer it is a separator.
    struct menu_t {
        cmdui_c* cmdui = nullptr;
        const menu_c* submenu = nullptr;

        bool is_separator() const { return !cmdui && !submenu; }
        std::wstring_view label() const;
        std::wstring_view shortcut() const;
    };

    bool is_popup() const { return has_style(style_popup); }
    bool is_open(const menu_t& item) const { return open_popup_ && item.submenu == open_submenu_; }
    menu_c& bar();
    std::optional<size_t> entry_at(point_t point) const;
    void set_hot(std::optional<size_t> index);
    void open_submenu(size_t index);
    void close_popup();
    /// Closes the chain once the focus has landed outside it. A window manager may hold the focus for a moment on its
    /// way from one popup to the next, on a busy machine long enough for the user to see: while the focus is nowhere
    /// the bar looks again until it lands, as it does while another program has it.
    void follow_focus();
    void paint_entry(img_c& canvas, const rect_t& rect, const menu_t& item, bool hot) const;

    std::vector<menu_t> items_;
    std::vector<owned<menu_c>> submenus_;
    std::optional<size_t> hot_item_;
    weak<menu_c> open_popup_;
    const menu_c* open_submenu_ = nullptr;
    reopen_guard_c reopen_guard_;
};

}  // namespace quillmark::qmkit::sys::ui::control
