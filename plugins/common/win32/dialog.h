// Native dialogs, for both plug-ins.
#pragma once

#include <windows.h>

#include <functional>

#include "plugins/common/dlgtemplate.h"

namespace quillmark::Vph {

struct message_t {
    HWND window;
    UINT code;
    WPARAM wparam;
    LPARAM lparam;

    // Of a WM_COMMAND:
    i32 control_id() const { return LOWORD(wparam); }
    u32 notification() const { return HIWORD(wparam); }
    bool is_click(i32 id) const { return code == WM_COMMAND && control_id() == id && notification() == BN_CLICKED; }
};

/// Sees each message from WM_INITDIALOG on, before the system's own handling. An exception ends the modal dialog and
/// comes out of its `run_dialog`.
using dialog_proc_t = std::function<void(const message_t&)>;

HINSTANCE module_handle();

/// Runs a dialog resource modally, with version 6 of the common controls whichever the host uses. True for OK.
bool run_dialog(i32 resource, HWND owner, const dialog_proc_t& proc);

/// A hidden child dialog. `proc` must outlive its window.
HWND create_page(i32 resource, HWND parent, const dialog_proc_t& proc);
HWND create_page(const dlgtemplate_c& layout, HWND parent, const dialog_proc_t& proc);

/// Ends the dialog if the message is the command OK or Cancel, and tells whether it is.
bool end_on_ok_or_cancel(const message_t& message);

void focus_ok_button(HWND dialog);

/// Puts the window over its owner, a little above the middle, and keeps it on the screen.
void center_window(HWND window);

/// The bounds of the monitor that the window opens on.
sys::rect_t screen_of(HWND window);
/// In screen coordinates.
sys::rect_t window_rect(HWND window);
/// In the dialog's client coordinates.
sys::rect_t control_rect(HWND dialog, i32 id);
RECT to_native(const sys::rect_t& rect);

/// A length that was chosen for 96 dpi, at the resolution that the host gives the window.
i32 scale_for_dpi(HWND window, i32 pixels);

/// The device context of one WM_PAINT.
class painting_c {
public:
    explicit painting_c(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
    ~painting_c() { EndPaint(window_, &paint_); }
    painting_c(const painting_c&) = delete;
    painting_c& operator=(const painting_c&) = delete;

    HDC dc() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_;
};

}  // namespace quillmark::Vph
