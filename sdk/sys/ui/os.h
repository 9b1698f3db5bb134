#pragma once

#include <optional>
#include <span>

#include "sys/geometry.h"
#include "sys/os/shell.h"
#include "sys/text/string.h"
#include "sys/ui/codes.h"
#include "sys/ui/native.h"

// What the toolkit asks of the window system. All of it runs on the host's UI thread.
namespace quillmark::qmkit::sys::ui {

class wnd_c;

/// Makes the native window of `window`, hidden. The window class is registered on first use, until the module unloads.
hwnd_t os_create_window(wnd_c& window, hwnd_t parent, const wchar_t* caption, point_t position, point_t size);
/// Makes, initialises and shows a modeless dialog, which then lives in the host's message loop.
hwnd_t os_create_dialog_window(wnd_c& window, hwnd_t parent, const wchar_t* caption, point_t position, point_t size);
/// From now on no message of the native window reaches its `wnd_c`.
void os_unbind_window(hwnd_t hwnd);
void os_destroy_window(hwnd_t hwnd);

/// Shows the window and runs until it ends, with the owner disabled; then tears it down. The result is `cancel` when
/// the window cannot be made or goes away, and `none` when the thread is told to quit (which is passed on).
dialog_result os_run_modal(wnd_c& window, hwnd_t owner, const wchar_t* caption, point_t position, point_t size);
/// Sets the dialog's result. A modeless dialog is torn down at once, a modal one when its loop regains control.
void os_end_dialog(wnd_c& window, bool accept);
void os_cancel_dialog(wnd_c& window);
/// Makes a modal loop look at its dialog again: it sleeps through messages that are sent rather than posted.
void os_wake_message_loop();

/// Returns whether the window was visible before.
bool os_show_window(hwnd_t hwnd, show_mode mode);
/// Repaints before it returns.
void os_redraw(hwnd_t hwnd);
void os_set_window_text(hwnd_t hwnd, const wchar_t* text);
void os_enable_window(hwnd_t hwnd, bool enabled);
bool os_is_maximized(hwnd_t hwnd);
point_t os_client_size(hwnd_t hwnd);

void os_set_window_rect(hwnd_t hwnd, const rect_t& rect);
void os_set_window_size(hwnd_t hwnd, point_t size);
void os_set_window_pos(hwnd_t hwnd, point_t position);
/// Limits what a window covers to a rectangle in its own coordinates, or lifts the limit.
void os_clip_window(hwnd_t hwnd, const std::optional<rect_t>& clip);

/// Turns a child window into a tool window of its own at a rectangle of the screen.
void os_float_window(hwnd_t hwnd, const rect_t& rect);
void os_dock_window(hwnd_t hwnd, hwnd_t parent);
/// 255 is opaque.
void os_set_window_opacity(hwnd_t hwnd, u8 opacity);

/// The top-level window of this thread that the user works in, or null.
hwnd_t os_active_window();
/// Both return the window that had it before.
hwnd_t os_set_focus(hwnd_t hwnd);
hwnd_t os_set_capture(hwnd_t hwnd);
void os_release_capture();
/// While a window hears that it loses the focus, this is already the one that gains it. Null outside this thread.
hwnd_t os_get_focus();

/// The id with which the timer of `os_set_timer` reaches `wnd_c::on_timer`.
inline constexpr u32 window_timer_id = 123;
bool os_set_timer(hwnd_t hwnd, u32 period_ms);
void os_kill_timer(hwnd_t hwnd);

/// The first message number that is free for a window class's own use.
inline constexpr u32 first_user_message = 0x400;
/// Queues a message for `wnd_c::on_message`.
bool os_post_message(hwnd_t hwnd, u32 message, u64 wparam, i64 lparam);

hcursor_t os_load_cursor(cursor_shape shape);
void os_destroy_cursor(hcursor_t cursor);
void os_set_cursor(hcursor_t cursor);
/// In screen coordinates.
point_t os_get_cursor_pos();
void os_set_cursor_pos(point_t position);
/// Whether the pointer is over the window or one of its descendants, with nothing else in between.
bool os_is_under_cursor(hwnd_t hwnd);
/// Tells the window when the pointer has rested on it for a while, and when it has left.
void os_watch_pointer(hwnd_t hwnd);

/// Draws 24-bit pixels, stretched if the sizes differ: blue first, top row first, rows padded to four bytes.
void os_blit_rgb(hdc_t dc, std::span<const u8> pixels, point_t size, point_t source_size, point_t position);

/// Lets the user choose a folder. The path ends in a separator.
std::optional<wstring_c> os_browse_folder(hwnd_t owner, const wchar_t* title = nullptr);

/// The clipboard's 8-bit text, all of it.
std::optional<string_c> os_get_clipboard_text();
[[nodiscard]] bool os_set_clipboard_text(std::string_view text);

}  // namespace quillmark::qmkit::sys::ui
