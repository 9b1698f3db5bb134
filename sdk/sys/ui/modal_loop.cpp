// Running and ending dialogs.

#include <windows.h>

#include "sys/ui/os.h"
#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

void initialise_and_show(wnd_c& window) {
    const weak<wnd_c> alive = &window;
    SendMessageW(window.hwnd(), WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&window));
    if (alive) window.show();
}

// The system sends the wheel to the focus; users expect it to reach what they point at.
void retarget_wheel(const wnd_c& dialog, MSG& message) {
    POINT cursor;
    if (!GetCursorPos(&cursor)) return;
    const HWND pointed_at = WindowFromPoint(cursor);
    if (GetAncestor(pointed_at, GA_ROOT) == dialog.hwnd()) message.hwnd = pointed_at;
}

bool tab_onward(const wnd_c& dialog, HWND from) {
    const wnd_c* const current = dialog.find_child_by_hwnd(from);
    wnd_c* const next = current ? dialog.next_tab_child(*current, !os_is_modifier_down(modifier::shift)) : nullptr;
    if (next) next->set_focus();
    return next != nullptr;
}

bool takes_key(wnd_c& dialog, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (message.wParam == VK_TAB) return message.message == WM_KEYDOWN && tab_onward(dialog, message.hwnd);
    return dialog.dispatch_shortcut(static_cast<u32>(message.wParam), os_modifier_mask());
}

// Nothing is translated: the toolkit derives characters from the key messages.
dialog_result pump_until_ended(const weak<wnd_c>& dialog) {
    while (dialog && dialog->modal_result() == dialog_result::none) {
        MSG message;
        const BOOL status = GetMessageW(&message, nullptr, 0, 0);
        if (status == 0) PostQuitMessage(static_cast<int>(message.wParam));
        if (status <= 0) break;
        if (dialog && message.message == WM_MOUSEWHEEL) retarget_wheel(*dialog, message);
        if (!dialog || !takes_key(*dialog, message)) DispatchMessageW(&message);
    }
    return dialog ? dialog->modal_result() : dialog_result::cancel;
}

}  // namespace

hwnd_t os_create_dialog_window(wnd_c& window, hwnd_t parent, const wchar_t* caption, point_t position, point_t size) {
    const weak<wnd_c> dialog = &window;
    if (os_create_window(window, parent, caption, position, size) && dialog) initialise_and_show(window);
    return dialog ? dialog->hwnd() : nullptr;
}

dialog_result os_run_modal(wnd_c& window, hwnd_t owner, const wchar_t* caption, point_t position, point_t size) {
    const weak<wnd_c> dialog = &window;
    if (!os_create_window(window, owner, caption, position, size)) return dialog_result::cancel;

    // The owner may be a control, and it is the whole window around it that has to wait.
    const HWND blocked = owner && !window.is_child_style() ? GetAncestor(owner, GA_ROOT) : owner;
    const bool was_enabled = blocked && IsWindowEnabled(blocked);
    os_release_capture();
    if (was_enabled) EnableWindow(blocked, FALSE);

    if (dialog) initialise_and_show(window);
    const dialog_result result = pump_until_ended(dialog);

    // Enabled before the dialog goes, the owner becomes active again by itself.
    if (was_enabled) EnableWindow(blocked, TRUE);
    if (dialog) {
        dialog->close(close_mode::destroy);
    } else if (was_enabled) {
        SetActiveWindow(blocked);
    }
    return result;
}

void os_end_dialog(wnd_c& window, bool accept) {
    window.modal_result_ = accept ? dialog_result::accept : dialog_result::cancel;
    if (window.kind() == wnd_kind::modal) os_wake_message_loop();
    if (window.kind() == wnd_kind::modeless) window.close(close_mode::destroy);
}

void os_cancel_dialog(wnd_c& window) { os_end_dialog(window, false); }

void os_wake_message_loop() { PostMessageW(nullptr, WM_NULL, 0, 0); }

}  // namespace quillmark::qmkit::sys::ui
