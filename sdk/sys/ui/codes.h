#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys::ui {

constexpr bool has_all(u32 word, u32 bits) { return (word & bits) == bits; }
constexpr bool has_any(u32 word, u32 bits) { return (word & bits) != 0; }
constexpr u32 with_bits(u32 word, u32 bits, bool set) { return set ? word | bits : word & ~bits; }

/// The bits of a window's frame word. Some names stand for several bits: test with `has_all`.
namespace frame {

inline constexpr u32 border = 0x1;
inline constexpr u32 sunken = 0x2 | border;
inline constexpr u32 raisen = 0x4 | border;
inline constexpr u32 lock_scroll_h = 0x10;
inline constexpr u32 lock_scroll_v = 0x20;
inline constexpr u32 lock_scrolls = lock_scroll_h | lock_scroll_v;
inline constexpr u32 auto_scroll_h = 0x40;
inline constexpr u32 auto_scroll_v = 0x80;
inline constexpr u32 auto_scrolls = auto_scroll_h | auto_scroll_v;
inline constexpr u32 caption = 0x100 | border;
inline constexpr u32 bottom_bar = 0x200 | caption;
inline constexpr u32 size_grip = 0x400;
inline constexpr u32 keep_placement = 0x800;  ///< The form loader leaves the size and position alone.
inline constexpr u32 close_box = 0x1000;
inline constexpr u32 maximize_box = 0x2000;
inline constexpr u32 minimize_box = 0x4000 | maximize_box;

// The window styles of the form language. Each has a marker bit of its own.
inline constexpr u32 child = 0x10000;
inline constexpr u32 childtool = 0x40020000 | caption | close_box;
inline constexpr u32 borderless = 0x40000;
inline constexpr u32 resizable = 0x80000 | caption | size_grip | close_box | minimize_box;
inline constexpr u32 fixed = 0x100000 | caption | close_box;
inline constexpr u32 tool = 0x200000 | caption;
inline constexpr u32 appframe = resizable | keep_placement;
inline constexpr u32 appframe_ex = appframe | bottom_bar;

}  // namespace frame

/// The bits of a window's state word.
namespace wnd_state {

inline constexpr u32 attached = 0x1;       ///< The native window exists.
inline constexpr u32 content_built = 0x2;  ///< A form has filled the window.
inline constexpr u32 registering_customs = 0x4;
inline constexpr u32 registering_commands = 0x8;
inline constexpr u32 visible = 0x10;  ///< It may paint.
inline constexpr u32 layout = 0x20;   ///< It may lay itself out.
inline constexpr u32 live = 0x40;     ///< It may raise events.
inline constexpr u32 active = visible | layout | live;
inline constexpr u32 phase_unhandled = 0x80000000;  ///< A registration phase reached the default.

}  // namespace wnd_state

/// The bits of a window's bar word: the scrollbars that are shown.
namespace bar {

inline constexpr u32 horizontal = 0x1;
inline constexpr u32 vertical = 0x2;

}  // namespace bar

/// The bits of a window's float word.
namespace dock_state {

inline constexpr u32 floating = 0x1;
inline constexpr u32 docked = 0x2;
inline constexpr u32 dragged = 0x4;
inline constexpr u32 hidden = 0x8;

}  // namespace dock_state

/// What a window tells its ancestors, and what `event_arg_t` then holds.
enum class event : u32 {
    accept = 1,
    cancel = 2,
    color_changed = 5,   ///< `color`
    button_clicked = 6,  ///< `value`: the checked state
    choice_changed = 7,  ///< `value`: the combo box's index
    row_selected = 8,    ///< `value`: the row's data
    row_deselected = 9,
    row_pressed = 10,      ///< `value`: the selected row's data, or 0
    row_activated = 11,    ///< `value`: the selected row's data, or 0
    plug_linked_new = 12,  ///< `object`: the output plug of the new node
    plug_linked = 13,      ///< `object`: the output plug
    plug_unlinked = 14,    ///< `object`: the output plug that was linked
    plug_followed = 15,    ///< `object`: the node behind the link
    slider_moved = 16,     ///< `value`: the new value
    spinner_stepped = 17,  ///< `value`: the signed number of steps
    text_committed = 18,
    thumb_selected = 19,  ///< `value`: the item's data
    thumb_deselected = 20,
    thumb_activated = 21,  ///< `value`: the item's data
};

enum class wnd_kind : u32 { none, child, modal, modeless };

enum class dialog_result : u32 { none, accept, cancel };

enum class close_mode : u32 {
    accept,   ///< Ends a dialog with `dialog_result::accept`.
    cancel,   ///< Ends a dialog with `dialog_result::cancel`.
    destroy,  ///< Tears the window down and destroys its native window.
    abort,    ///< The same as `cancel`.
    detach,   ///< Tears the window down; the native window is already on its way out.
};

enum class ancestor : u32 {
    parent,
    container,  ///< The parent of a child-style window that does not float.
    outermost,  ///< The last container on the way up, which may be the window itself.
};

enum class size_state : u32 { other, minimized, maximized, restored };

/// A window's answer to the form language's "ifdef".
enum class symbol_state : u32 { unknown, undefined, defined };

enum class hit_part : u32 {
    none = 0,
    outside = 1,
    frame = 2,
    client = 4,
    hscroll = 8,
    vscroll = 16,
    caption = 32,  ///< Or the bottom bar: what moves the window.
    size_grip = 64,
    close_box = 128,
    float_box = 256,
    maximize_box = 1024,
    minimize_box = 2048,
};

enum class mouse_button : u32 { left = 1, middle = 2, right = 4 };
enum class button_action : u32 { double_click = 16, down = 32, up = 64 };

enum class cursor_shape : u32 { arrow, cross, hand, size_all, size_ns, size_we, wait };
enum class show_mode : u32 { hide, show, show_inactive, restore, minimize, maximize };

}  // namespace quillmark::qmkit::sys::ui
