#pragma once

#include <optional>

#include "sys/img/image.h"
#include "sys/text/string_list.h"
#include "sys/ui/scrollbar.h"
#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {

/// All of a window's state that its teardown resets.
struct wnd_data_t {
    struct child_t {
        wnd_c* window;
        owned<wnd_c> ownership;  ///< Null when someone else owns the child.
    };
    struct border_t {
        weak<wnd_c> first, last;
    };
    struct cmdui_t {
        wstring_c name;
        owned<cmdui_c> item;
    };
    using tool_t = cmdui_t;
    struct custom_c_t {
        wstring_c name;
        custom_factory_t factory;
    };
    struct custom_t_t {
        wstring_c name;
        std::function<owned<cmdui_c>(const xml::xatom_c<wchar_t>& element)> factory;
    };
    /// What lies under a point of the screen. The parts that drag also say which window they move or size.
    struct hit_t {
        hit_part part = hit_part::none;
        weak<wnd_c> target{};
        rect_t rect{};  ///< The target's, on the screen.
    };
    struct press_t {
        mouse_button button;
        hit_t hit;
        point_t point;  ///< On the screen.
        point_t client_point;
        bool drag_begun = false;
    };

    wnd_kind kind = wnd_kind::none;
    hwnd_t hwnd = nullptr;
    hinstance_t hinstance = nullptr;
    u32 state = 0, frame = 0, bars = 0, float_dock = 0;

    wstring_c name, caption, label, bar_text;
    std::optional<img_c> icon;
    rect_t rect;
    std::optional<rect_t> clip;  ///< See `update_clip`.
    owned<layout_c> layout;
    control::scrollbar::state_t hscroll, vscroll;

    bool enabled = true, has_focus = false, pointer_inside = false;
    hook_c* hook = nullptr;
    hcursor_t cursor = nullptr;
    hit_part hot_part = hit_part::none;
    std::optional<press_t> press;
    /// Where this panel is being previewed. It outlasts whatever docks, closes or disowns the panel in mid-drag.
    weak<wnd_c> drag_site;

    xvector_c<child_t> children;
    xvector_c<border_t> borders;
    xvector_c<cmd_c> commands;
    xvector_c<cmdui_t> cmduis;
    xvector_c<tool_t> tools;
    xvector_c<custom_c_t> custom_c;
    xvector_c<custom_t_t> custom_t;
    xstring_list_c<wchar_t, u8> command_record;

    /// What `on_init` fills a dialog from; set only while the form loader creates it.
    struct form_t {
        const xxml_c<wchar_t>* config = nullptr;
        const xml::xatom_c<wchar_t>* definition = nullptr;
        wnd_c* parent = nullptr;
    } pending_form;

    /// The window's registration for drops. Releasing it revokes that; teardown does so while the handle is valid.
    owned<base_c> drop_target;
};

/// The private part of a window, shared by the toolkit's sources. Controls have no need of it.
class pimpl_wnd_c final : public control::scrollbar::listener_c, public wnd_data_t {
public:
    explicit pimpl_wnd_c(wnd_c& window) : owner(window) { reset(); }

    void reset();

    rect_t client_rect_of(const rect_t& window) const;
    point_t scroll_offset() const;
    /// The client rectangle, with its top left corner moved to where the scrolled content starts.
    rect_t content_rect() const;
    void arrange_content(bool redraw);
    /// Keeps a scrolled child off its parent's scrollbars and chrome, which the system takes for client area.
    void update_clip();
    void on_scroll(control::scrollbar::state_t& state, control::scrollbar::reason why, i32 offset) override;

    /// The nearest window, this one included, that can be sized by a grip.
    wnd_c* find_grip_owner() const;
    hit_t hit_test(point_t screen_point) const;
    hit_part pressed_part() const { return press ? press->hit.part : hit_part::none; }

    /// The caption drag of a docked or floating window. A null `drop_point` abandons it.
    void drag_panel(point_t screen_point);
    void end_panel_drag(const point_t* drop_point);
    /// Brings back the panels that this window's preview has moved aside.
    void cancel_dock_preview();

    wnd_c& owner;
    wnd_c* parent = nullptr;  ///< The window whose list holds this one.
};

}  // namespace quillmark::qmkit::sys::ui
