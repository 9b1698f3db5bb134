#pragma once

#include <functional>
#include <memory>
#include <span>

#include "sys/base.h"
#include "sys/geometry.h"
#include "sys/text/string.h"
#include "sys/ui/codes.h"
#include "sys/ui/command.h"
#include "sys/ui/keyboard.h"
#include "sys/ui/layout.h"
#include "sys/ui/native.h"
#include "sys/ui/weak.h"
#include "sys/vec.h"

namespace quillmark::qmkit::sys {
template <class C>
class xxml_c;
}

namespace quillmark::qmkit::sys::xml {
template <class C>
class xatom_c;
}

namespace quillmark::qmkit::sys::ui {

class pimpl_wnd_c;

/// What travels with an event, as in `{.value = index}`. `event` says which field each code uses.
struct event_arg_t {
    i64 value = 0;
    object_c object{};
    vec3_t color{};
};

/// What the form loader knows of a "custom" element when it asks a factory for the control.
struct custom_request_t {
    const xml::xatom_c<wchar_t>& element;
    wnd_c& parent;
    std::wstring_view hash, title;
    layout_c& layout;
    sizing_t sizing;
};

/// Makes the control, gives it to the parent and the layout with `adopt_child`, creates it and returns it (or null).
using custom_factory_t = std::function<wnd_c*(const custom_request_t&)>;

/// Sees a window's mouse, wheel, key and timer messages before the window does.
class hook_c {
public:
    virtual ~hook_c() = default;
    virtual void on_attach(wnd_c&) {}
    virtual void on_detach(hook_c* /*successor*/) {}
    /// True keeps the message from the window.
    virtual bool on_input(u32 message, u64 wparam, i64 lparam) = 0;
};

/// A dialog, panel or control: one native window that paints all its pixels itself, chrome included.
///
/// Coordinates are *local* (from the window's corner), *client* (from inside the chrome), *content* (client plus the
/// scroll offset) or *top* (the screen). Any handler may tear down or release any window: see `weak`.
class wnd_c : public xclass_c<base_c, cid::wnd> {
public:
    wnd_c();
    wnd_c(const wnd_c&) = delete;
    wnd_c& operator=(const wnd_c&) = delete;
    ~wnd_c() override;

    // Creation and end. Sizes are those of the client area; a null module is the one that holds this code.

    bool create_child_window(hinstance_t module, hwnd_t parent, std::wstring_view text, point_t size, u32 frame_word);
    /// Lists the window among the children of `parent` and makes its native window, hidden and empty.
    bool create_as_child(wnd_c& parent, std::wstring_view text, u32 frame_word);
    /// Runs the window as a modal dialog, placed over `parent` if there is one. `on_init` fills it.
    dialog_result create_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, std::wstring_view caption, point_t size,
                               u32 frame_word);
    /// The same for a modeless dialog.
    bool create_window(wnd_c* parent, hinstance_t module, hwnd_t owner, std::wstring_view caption, point_t size,
                       u32 frame_word);
    /// Where a dialog of that outer size goes: over the frame of `parent`, or else in the desktop's work area.
    static point_t place_window(const wnd_c* parent, point_t size);
    /// Ends a dialog, or tears the window down to what the constructor left. It can then be created again.
    void close(close_mode mode);

    hwnd_t hwnd() const;
    hinstance_t hinstance() const;
    wnd_kind kind() const;
    dialog_result modal_result() const { return modal_result_; }
    /// Expires at the next teardown. This is what `weak` holds.
    std::weak_ptr<const void> life() const { return life_; }
    /// For the toolkit's own sources, which include "sys/ui/pimpl_wnd.h".
    pimpl_wnd_c& pimpl() const { return *pimpl_; }

    // Creation from the form language (docs/forms.md). The configuration has to live until the call returns. A parent's
    // module and native window replace those given, and a title that is not null replaces the definition's.

    /// Builds the "form" of that hash as a child of `parent`. `with_commands` reads the command items and tools too.
    bool create_from_form(const xxml_c<wchar_t>& config, hinstance_t module, hwnd_t owner, wnd_c* parent,
                          std::wstring_view hash, const char* title, bool with_commands);
    /// Runs the "modal" of that hash. Every failure gives `cancel`.
    dialog_result create_from_modal(const xxml_c<wchar_t>& config, hinstance_t module, hwnd_t owner, wnd_c* parent,
                                    std::wstring_view hash, const char* title, bool with_commands);
    /// Builds a "modal" (true when it was accepted), a modeless "window", or any other element as a child form.
    bool create_from_definition(const xxml_c<wchar_t>& config, const xml::xatom_c<wchar_t>* definition,
                                hinstance_t module, hwnd_t owner, wnd_c* parent, const wchar_t* title,
                                bool with_commands);
    /// Fills a window that exists with the children of an element.
    void build_form_content(const xml::xatom_c<wchar_t>& element);
    /// Whether the first of the blank-separated symbols that this window or an ancestor knows is defined.
    bool test_symbol(std::wstring_view symbols) const;

    // The tree. Teardown closes every listed child and releases those that the window owns.

    /// Lists a child that someone else owns, unless it has a parent. It leaves the list when it is torn down.
    void add_child(wnd_c& child);
    /// Takes a child over, names it and, given a layout, appends it there. A child that another window lists passes to
    /// that one as it is. The caller goes on to create it.
    template <class T>
    T& adopt_child(owned<T> child, std::wstring_view name = {}, layout_c* layout = nullptr,
                   const sizing_t& sizing = {}) {
        T& window = *child;
        own_child(std::move(child), name, layout, sizing);
        return window;
    }
    /// Constructs a child that this window owns, as in `make_child<button_c>(command).create_child(*this)`.
    template <class T, class... Args>
    T& make_child(Args&&... args) {
        return adopt_child(make_owned<T>(std::forward<Args>(args)...));
    }

    /// False, and nothing done, for a window that is null or no child of this one.
    bool destroy_child(const wnd_c* child);
    void destroy_self();
    void destroy_children();
    void show_children(bool shown);

    size_t child_count() const;
    wnd_c& child_at(size_t index) const;
    /// The children as they are now, safe to walk while handlers add and destroy some.
    xvector_c<weak<wnd_c>> children() const;
    wnd_c* get_ancestor(ancestor which) const;
    wnd_c* parent() const { return get_ancestor(ancestor::parent); }
    /// The nearest window, this one included, that is not child-style.
    wnd_c* find_frame() const;
    /// Whether this window or one that contains it is of that class.
    bool is_in_class(u32 id) const;

    /// The first descendant of that name, a window's own children before those further down.
    wnd_c* find_child(std::wstring_view name) const;
    /// The same, but null unless it is a `T`: `find_child<control::button_c>(L"dialog::accept")`.
    template <class T>
    T* find_child(std::wstring_view name) const {
        return object_cast<T>(find_child(name));
    }
    wnd_c* find_child_by_hwnd(hwnd_t hwnd) const;
    /// The enabled edit box that follows or precedes `current` among its siblings, going round.
    wnd_c* next_tab_child(const wnd_c& current, bool forward) const;

    // Geometry.

    /// In the parent's local coordinates; on the screen for a window that has no container.
    rect_t get_rect() const;
    rect_t get_rect_in_top() const;
    /// In local coordinates.
    rect_t get_client_rect() const;
    void set_rect(const rect_t& rect, bool repaint);
    void set_pos(point_t position, bool repaint);

    point_t client_to_content(point_t point) const;
    point_t client_to_top(point_t point) const;
    point_t screen_to_client(point_t point) const;

    // Chrome.

    u32 frame_word() const;
    u32 bar_word() const;
    bool is_child_style() const;
    bool has_frame_border() const;
    bool has_caption() const;
    bool has_close_box() const;
    bool has_maximize_box() const;
    bool has_minimize_box() const;
    i32 get_caption_height() const;
    i32 get_border_width() const;
    i32 get_bottom_bar_height() const;
    /// What the chrome and the scrollbars now shown add to the client size.
    point_t get_chrome_size() const;

    /// Draws a rounded panel behind two descendants and all that lies between them.
    void add_border(wnd_c& first, wnd_c* last = nullptr);
    void clear_borders();

    // Texts and icon.

    /// The form language's "hash".
    const wstring_c& get_name() const;
    void set_name(std::wstring_view name);
    const wstring_c& get_caption() const;
    void set_caption(std::wstring_view text);
    const wstring_c& get_label() const;
    void set_label(std::wstring_view text);
    const wstring_c& get_bar_text() const;
    /// The window's own icon or the nearest ancestor's; null when there is none.
    const img_c* get_icon() const;
    void set_icon(const img_c& icon);

    // State.

    u32 state_word() const;
    bool enabled() const;
    bool has_focus() const;
    bool button_held() const;
    /// Kept only by windows that answer `tracks_hover`.
    bool pointer_inside() const;

    /// These three change one state bit and return what it was. See also `suspension_c`.
    bool set_visible_flag(bool visible);
    bool set_layout_flag(bool enabled);
    bool set_live_flag(bool live);
    /// Allows painting, and repaints; or forbids it. The native window stays as it is: that is `show`.
    void set_visible(bool visible);
    /// Allows layout, and lays out; or forbids it.
    void set_layout_enabled(bool enabled);

    void show(show_mode mode = show_mode::show);
    void enable(bool enabled);
    void set_focus();
    /// Repaints before it returns, if the window may paint.
    void redraw();
    void redraw_tree();

    // Events and commands.

    /// Offers the event to this window and then to each ancestor until one takes it.
    bool raise_event(event code, const event_arg_t& argument = {});

    /// The first command of a name stays.
    void add_cmd(std::wstring_view name, cmd_c::action_t execute, cmd_c::query_t enabled = {},
                 cmd_c::query_t checked = {}, size_t required_args = 0);
    /// These three look for the command here and then in each ancestor. An unknown one is enabled and unchecked.
    bool is_cmd_enabled(std::wstring_view text) const;
    bool is_cmd_checked(std::wstring_view text) const;
    cmd_result run_cmd(std::wstring_view text);
    /// Adds to the top window's history of commands.
    void record_cmd(std::wstring_view text);

    /// Both file an item, which may be null, under a name; false when the window has one of that name already.
    bool add_cmdui_record(std::wstring_view name, owned<cmdui_c> item);
    bool add_tool_record(std::wstring_view name, owned<cmdui_c> item);
    /// Both look here and then in each ancestor.
    cmdui_c* find_cmdui(std::wstring_view name) const;
    cmdui_c* find_tool(std::wstring_view name) const;
    /// Runs the first enabled command item in this window's tree whose shortcut is that key.
    bool dispatch_shortcut(u32 vk, u32 modifiers);

    /// Registers the factory for the "custom" elements of a class.
    void add_custom(std::wstring_view class_name, custom_factory_t factory);

    // Drag and drop, in the formats of "sys/ui/dnd.h". The host has to have initialised OLE on this thread.

    /// Drags a copy of the data, usually from `on_drag_begin`, until it is dropped or cancelled; format 0 does nothing.
    /// The press is cancelled, and `on_left_up` at (0, 0) ends the drag unless the drop has released this window.
    void do_drag_drop(u32 format, std::span<const u8> data);
    /// Makes `on_drop` hear of the drops on this window, once it is created, and on descendants that take none
    /// themselves.
    void enable_drop_target(bool enabled);

    // Docking, for the children of a window with a docking layout.

    u32 float_word() const;
    bool is_floating() const { return has_any(float_word(), dock_state::floating); }
    bool is_docked() const { return has_any(float_word(), dock_state::docked); }
    bool is_hidden_by_dock() const { return has_any(float_word(), dock_state::hidden); }
    void set_docked(bool docked);
    /// Floats a docked window, so that it stays under `pointer` (on the screen) if that is given.
    void undock(bool drag, const point_t* pointer = nullptr);
    /// Floats a docked window at a rectangle of the screen, or moves a floating one there.
    void float_at(const rect_t& rect);
    /// Offers a floating window to the parent's layout at a point in the parent's local coordinates.
    void dock(point_t point);
    /// Docks a floating window, hidden or not, for which the layout has a place already. The layout goes on to show it.
    void dock_directly();
    void hide_docked();
    void show_docked();

    // Sizes and layout.

    /// The preferred outer size: the content, except along an axis that scrolls, plus the chrome.
    virtual point_t get_window_size() const;
    virtual point_t get_min_size() const { return get_window_size(); }
    virtual point_t get_content_size() const;
    virtual point_t get_scroll_step() const { return {16, 16}; }
    virtual point_t get_wheel_step() const;

    layout_c* get_layout() const;
    virtual void set_layout(owned<layout_c> layout);
    /// Decides which scrollbars are shown and arranges the layout.
    virtual void relayout(bool repaint);
    /// Lets every control in the tree catch up with the state of its command.
    virtual void update_all();
    virtual void refresh_all();
    /// The hook is not owned.
    virtual void set_hook(hook_c* hook);

    // Handlers. Points are in client coordinates.

    /// A modal or modeless dialog has its native window and is about to be shown.
    virtual void on_init();
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_move(point_t /*position*/) {}
    virtual void on_size(point_t /*client_size*/, size_state) { redraw(); }

    /// Paints a window that has no layout. The canvas is the whole window, filled with the theme's background and
    /// clipped to `client`; `origin` is where the corner of the scrolled content falls on it.
    virtual void paint(img_c& /*canvas*/, const rect_t& /*client*/, point_t /*origin*/) {}

    virtual void on_left_down(point_t) {}
    virtual void on_left_up(point_t) {}
    virtual void on_left_double(point_t point) { on_left_down(point); }
    virtual void on_right_down(point_t) {}
    virtual void on_right_up(point_t) {}
    virtual void on_right_double(point_t point) { on_right_down(point); }
    virtual void on_middle_down(point_t) {}
    virtual void on_middle_up(point_t) {}
    virtual void on_middle_double(point_t point) { on_middle_down(point); }
    /// A press in the client area lost the mouse capture, so its release will never come.
    virtual void on_press_cancelled() {}
    virtual void on_mouse_move(point_t) {}
    virtual void on_mouse_drag(point_t point) { on_mouse_move(point); }
    /// Once in a press, when the pointer has moved more than five pixels.
    virtual void on_drag_begin(point_t) {}
    /// False leaves the wheel to the scrollbars, or else to the parent.
    virtual bool on_mouse_wheel(point_t, i32 /*delta*/) { return false; }
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}
    virtual void on_mouse_hover(point_t) {}
    /// Null keeps the cursor as it is.
    virtual hcursor_t get_cursor(point_t) const { return nullptr; }

    virtual void on_key_down(const key_t&) {}
    virtual void on_key_up(const key_t&) {}
    virtual void on_focus_gained() {}
    virtual void on_focus_lost() {}
    virtual void on_enable(bool /*enabled*/) {}
    virtual void on_timer(u32 /*id*/) {}
    virtual void on_drop(point_t, wnd_c& /*source*/, u32 /*format*/, std::span<const u8> /*data*/) {}
    virtual void on_drop_files(hdrop_t) {}
    virtual void on_hook_changed(hook_c* /*previous*/, hook_c* /*current*/) {}
    /// Any message that the toolkit does not handle. 0 leaves it to the system.
    virtual i64 on_message(u32 /*message*/, u64 /*wparam*/, i64 /*lparam*/) { return 0; }

    /// True takes the event. The default closes the frame on `accept` and `cancel` and on a click of a button named
    /// "accept" or "cancel" (alone or after "::"), and passes the names of other buttons to the frame's `on_command`.
    virtual bool on_event(wnd_c& source, event code, const event_arg_t& argument);
    virtual bool on_command(std::wstring_view /*name*/) { return false; }
    /// False keeps the frame open.
    virtual bool on_accept() { return true; }
    virtual bool on_cancel() { return true; }

    virtual bool can_paint() const { return true; }
    virtual bool repaint_on_focus() const { return false; }
    virtual bool repaint_on_enable() const;
    virtual bool repaint_on_hover() const { return false; }
    /// Whether the window hears of the pointer entering, resting and leaving.
    virtual bool tracks_hover() const { return has_caption(); }
    virtual bool propagates_enable() const;

    // Called by the form loader, in this order.

    virtual void register_customs();
    virtual void register_commands();
    virtual symbol_state is_defined(std::wstring_view /*symbol*/) const { return symbol_state::unknown; }
    virtual void on_content_created() {}
    virtual void on_form_loaded() {}

    // Called by the window procedure. Points are in local coordinates unless their name says otherwise.

    void attach_hwnd(hwnd_t hwnd);
    void detach_hwnd() { close(close_mode::detach); }
    void init_dialog() { on_init(); }
    void handle_paint(hdc_t dc);
    void handle_move(point_t position);
    void handle_size(point_t size, size_state state);
    void handle_mouse_move(point_t point);
    void handle_mouse_button(point_t point, mouse_button button, button_action action);
    void handle_mouse_wheel(point_t screen_point, i32 delta);
    void handle_mouse_leave();
    void handle_mouse_hover(point_t client_point);
    void handle_capture_lost();
    void handle_key_down(const key_t& key) { on_key_down(key); }
    void handle_key_up(const key_t& key) { on_key_up(key); }
    void handle_set_focus();
    void handle_kill_focus();
    void handle_enable(bool enabled);
    void handle_timer(u32 id) { on_timer(id); }
    void deliver_drop(point_t screen_point, wnd_c& source, u32 format, std::span<const u8> data);

private:
    friend void os_end_dialog(wnd_c& window, bool accept);

    void own_child(owned<wnd_c> child, std::wstring_view name, layout_c* layout, const sizing_t& sizing);
    point_t prepare_native(wnd_kind kind, hinstance_t module, std::wstring_view text, point_t size, u32 frame_word);
    void tear_down(bool destroy_native);

    std::unique_ptr<pimpl_wnd_c> pimpl_;
    std::shared_ptr<const void> life_;
    dialog_result modal_result_ = dialog_result::none;
};

/// Keeps a window from laying out, painting or raising events while it is refilled; then lets it catch up.
class suspension_c {
public:
    explicit suspension_c(wnd_c& window, u32 state_bits = wnd_state::active);
    suspension_c(const suspension_c&) = delete;
    suspension_c& operator=(const suspension_c&) = delete;
    ~suspension_c();

private:
    weak<wnd_c> window_;
    u32 suspended_;
};

}  // namespace quillmark::qmkit::sys::ui
