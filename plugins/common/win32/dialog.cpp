#include "plugins/common/win32/dialog.h"

#include <commctrl.h>

#include <exception>
#include <utility>

#include "plugins/common/module.h"
#include "plugins/common/win32/resource_ids.h"

namespace quillmark::Vph {
namespace {

/// What a procedure has thrown, on its way around the system's frames.
std::exception_ptr pending_failure;

/// The control's size depends on the font and the resolution, and a static control would scale the picture coarsely.
void draw_banner(const DRAWITEMSTRUCT& item) {
    const HBITMAP picture = LoadBitmapW(module_handle(), MAKEINTRESOURCEW(IDB_BANNER));
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    const HDC source = CreateCompatibleDC(item.hDC);
    SelectObject(source, picture);
    SetStretchBltMode(item.hDC, HALFTONE);
    StretchBlt(item.hDC, 0, 0, item.rcItem.right, item.rcItem.bottom, source, 0, 0, size.bmWidth, size.bmHeight,
               SRCCOPY);
    DeleteDC(source);
    DeleteObject(picture);
}

INT_PTR CALLBACK dispatch(HWND window, UINT code, WPARAM wparam, LPARAM lparam) noexcept {
    if (code == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lparam);
    if (code == WM_DRAWITEM && wparam == IDC_BANNER) draw_banner(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    const auto* proc = reinterpret_cast<const dialog_proc_t*>(GetWindowLongPtrW(window, DWLP_USER));
    try {
        if (proc && !pending_failure) (*proc)({window, code, wparam, lparam});
    } catch (...) {
        pending_failure = std::current_exception();
        EndDialog(GetAncestor(window, GA_ROOT), IDCANCEL);
    }
    return FALSE;
}

/// While it exists, new windows follow the module's manifest rather than the host's.
class own_manifest_c {
public:
    own_manifest_c() {
        const ACTCTXW request{.cbSize = sizeof request,
                              .dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID,
                              .lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID,
                              .hModule = module_handle()};
        context_ = CreateActCtxW(&request);
        active_ = context_ != INVALID_HANDLE_VALUE && ActivateActCtx(context_, &cookie_);
    }

    ~own_manifest_c() {
        if (active_) DeactivateActCtx(0, cookie_);
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }

    own_manifest_c(const own_manifest_c&) = delete;
    own_manifest_c& operator=(const own_manifest_c&) = delete;

private:
    HANDLE context_;
    ULONG_PTR cookie_ = 0;
    bool active_;
};

LPARAM as_parameter(const dialog_proc_t& proc) { return reinterpret_cast<LPARAM>(&proc); }

sys::rect_t from_native(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

sys::rect_t client_rect_on_screen(HWND window) {
    WINDOWINFO info{.cbSize = sizeof info};
    GetWindowInfo(window, &info);
    return from_native(info.rcClient);
}

}  // namespace

HINSTANCE module_handle() { return static_cast<HINSTANCE>(module_instance()); }

bool run_dialog(i32 resource, HWND owner, const dialog_proc_t& proc) {
    const own_manifest_c manifest;
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);

    const INT_PTR answer =
        DialogBoxParamW(module_handle(), MAKEINTRESOURCEW(resource), owner, dispatch, as_parameter(proc));
    if (pending_failure) std::rethrow_exception(std::exchange(pending_failure, nullptr));
    return answer == IDOK;
}

HWND create_page(i32 resource, HWND parent, const dialog_proc_t& proc) {
    return CreateDialogParamW(module_handle(), MAKEINTRESOURCEW(resource), parent, dispatch, as_parameter(proc));
}

HWND create_page(const dlgtemplate_c& layout, HWND parent, const dialog_proc_t& proc) {
    const auto* header = reinterpret_cast<const DLGTEMPLATE*>(layout.bytes().data());
    return CreateDialogIndirectParamW(module_handle(), header, parent, dispatch, as_parameter(proc));
}

bool end_on_ok_or_cancel(const message_t& message) {
    const i32 id = message.control_id();
    return message.code == WM_COMMAND && (id == IDOK || id == IDCANCEL) && EndDialog(message.window, id);
}

void focus_ok_button(HWND dialog) { SetFocus(GetDlgItem(dialog, IDOK)); }

void center_window(HWND window) {
    const HWND owner = GetParent(window);
    const sys::rect_t screen = screen_of(window), around = owner ? client_rect_on_screen(owner) : screen;
    const sys::point_t size = window_rect(window).size(), room = around.size() - size;

    i32 button_width = GetSystemMetrics(SM_CXSIZE);
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU)) button_width -= button_width / 3;
    const i32 x = around.x0 - button_width + std::max(room.x, 0) / 2;
    const i32 y = around.y0 + std::max(room.y, 0) / 3;
    SetWindowPos(window, nullptr, std::max(std::min(x, screen.x1 - size.x), screen.x0),
                 std::max(std::min(y, screen.y1 - size.y), screen.y0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

sys::rect_t screen_of(HWND window) {
    const HWND owner = GetParent(window);
    MONITORINFO info{.cbSize = sizeof info};
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &info);
    return from_native(info.rcMonitor);
}

sys::rect_t window_rect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return from_native(rect);
}

sys::rect_t control_rect(HWND dialog, i32 id) {
    return window_rect(GetDlgItem(dialog, id)).moved(-client_rect_on_screen(dialog).origin());
}

RECT to_native(const sys::rect_t& rect) { return {rect.x0, rect.y0, rect.x1, rect.y1}; }

i32 scale_for_dpi(HWND window, i32 pixels) {
    const HDC dc = GetDC(window);
    const i32 dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

}  // namespace quillmark::Vph
