// The toolkit's window class and its window procedure.

#include <windows.h>
#include <windowsx.h>

#include <vector>

#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr const wchar_t* class_name = L"quillmark::qmkit::sys::ui::wnd_c";

constexpr UINT_PTR hover_timer_id = 1, leave_timer_id = 2;
constexpr UINT hover_delay_ms = 750, leave_period_ms = 50;

struct button_message_t {
    UINT message;
    mouse_button button;
    button_action action;
};

constexpr button_message_t button_messages[] = {
    {WM_LBUTTONDOWN, mouse_button::left, button_action::down},
    {WM_LBUTTONUP, mouse_button::left, button_action::up},
    {WM_LBUTTONDBLCLK, mouse_button::left, button_action::double_click},
    {WM_RBUTTONDOWN, mouse_button::right, button_action::down},
    {WM_RBUTTONUP, mouse_button::right, button_action::up},
    {WM_RBUTTONDBLCLK, mouse_button::right, button_action::double_click},
    {WM_MBUTTONDOWN, mouse_button::middle, button_action::down},
    {WM_MBUTTONUP, mouse_button::middle, button_action::up},
    {WM_MBUTTONDBLCLK, mouse_button::middle, button_action::double_click},
};

point_t point_of(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

size_state size_state_of(WPARAM wparam) {
    switch (wparam) {
    case SIZE_MINIMIZED: return size_state::minimized;
    case SIZE_MAXIMIZED: return size_state::maximized;
    case SIZE_RESTORED: return size_state::restored;
    default: return size_state::other;
    }
}

bool is_input(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN || message == WM_KEYUP ||
           message == WM_TIMER;
}

void paint(wnd_c& window, HWND hwnd) {
    PAINTSTRUCT painting;
    window.handle_paint(BeginPaint(hwnd, &painting));
    EndPaint(hwnd, &painting);
}

// A window without a system caption would otherwise cover the task bar.
void maximize_into_work_area(HWND hwnd, MINMAXINFO& limits) {
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    }
    const RECT& work = monitor.rcWork;
    limits.ptMaxPosition = {work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    limits.ptMaxSize = {work.right - work.left, work.bottom - work.top};
}

void keep_min_size(const wnd_c& window, WINDOWPOS& placement) {
    if ((placement.flags & SWP_NOSIZE) || IsIconic(placement.hwnd)) return;
    if (window.get_ancestor(ancestor::outermost) != &window) return;
    const point_t least = window.get_min_size();
    placement.cx = std::max(placement.cx, least.x);
    placement.cy = std::max(placement.cy, least.y);
}

/// The answer to a message that the toolkit handles itself.
std::optional<LRESULT> route(wnd_c& window, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const pimpl_wnd_c& state = window.pimpl();
    for (const button_message_t& entry : button_messages) {
        if (entry.message != message) continue;
        window.handle_mouse_button(point_of(lparam), entry.button, entry.action);
        return 0;
    }

    switch (message) {
    case WM_INITDIALOG: window.init_dialog(); break;
    case WM_MOVE: window.handle_move(point_of(lparam)); break;
    case WM_SIZE: window.handle_size({LOWORD(lparam), HIWORD(lparam)}, size_state_of(wparam)); break;
    case WM_PAINT: paint(window, hwnd); break;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE:
        // A floating panel is activated only by the focus that its press takes once it holds the capture; activated
        // by the click beforehand, it loses the capture and with it the drag that the press begins.
        if (!window.get_ancestor(ancestor::outermost)->is_floating()) return std::nullopt;
        return MA_NOACTIVATE;
    case WM_SETCURSOR:
        if (!state.cursor) return std::nullopt;
        SetCursor(state.cursor);
        return 1;
    case WM_SYSCOMMAND:
        if ((wparam & 0xFFF0) != SC_CLOSE) return std::nullopt;  // The low bits are the system's own.
        [[fallthrough]];
    case WM_CLOSE: window.raise_event(event::cancel); break;
    case WM_GETMINMAXINFO: maximize_into_work_area(hwnd, *reinterpret_cast<MINMAXINFO*>(lparam)); break;
    case WM_WINDOWPOSCHANGING: keep_min_size(window, *reinterpret_cast<WINDOWPOS*>(lparam)); break;
    case WM_MOUSEMOVE: window.handle_mouse_move(point_of(lparam)); break;
    case WM_MOUSEWHEEL: window.handle_mouse_wheel(point_of(lparam), GET_WHEEL_DELTA_WPARAM(wparam)); break;
    case WM_MOUSELEAVE: window.handle_mouse_leave(); break;
    case WM_MOUSEHOVER: window.handle_mouse_hover(window.screen_to_client(os_get_cursor_pos())); break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lparam) != hwnd) window.handle_capture_lost();
        break;
    case WM_KEYDOWN: window.handle_key_down(key_from_vk(static_cast<u32>(wparam))); break;
    // A release types nothing. Translating it would count as a second press, which uses up a pending accent.
    case WM_KEYUP: window.handle_key_up({static_cast<u32>(wparam)}); break;
    case WM_SETFOCUS: window.handle_set_focus(); break;
    case WM_KILLFOCUS: window.handle_kill_focus(); break;
    case WM_TIMER: window.handle_timer(static_cast<u32>(wparam)); break;
    case WM_ENABLE: window.handle_enable(wparam != 0); break;
    case WM_DROPFILES: window.on_drop_files(reinterpret_cast<HDROP>(wparam)); break;
    default: return std::nullopt;
    }
    return 0;
}

LRESULT CALLBACK wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const weak<wnd_c> window = reinterpret_cast<wnd_c*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        auto* const created = static_cast<wnd_c*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        if (created) created->attach_hwnd(hwnd);
    } else if (window && message == WM_NCDESTROY) {
        window->detach_hwnd();
    } else if (window) {
        hook_c* const hook = window->pimpl().hook;
        if (hook && is_input(message) && (hook->on_input(message, wparam, lparam) || !window)) return 0;
        if (const auto answer = route(*window, hwnd, message, wparam, lparam)) return *answer;
        if (const LRESULT answer = window->on_message(message, wparam, lparam)) return answer;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

/// The system keeps a class registered after its module has gone, with a procedure that is no longer there.
class class_registry_c {
public:
    ~class_registry_c() {
        for (const HINSTANCE module : modules_) UnregisterClassW(class_name, module);
    }

    bool ensure(HINSTANCE module) {
        WNDCLASSW description{};
        if (GetClassInfoW(module, class_name, &description)) return true;
        description = {.style = CS_OWNDC | CS_DBLCLKS,
                       .lpfnWndProc = wnd_proc,
                       .hInstance = module,
                       .hCursor = os_load_cursor(cursor_shape::arrow),
                       .lpszClassName = class_name};
        modules_.push_back(module);
        return RegisterClassW(&description);
    }

private:
    std::vector<HINSTANCE> modules_;
};

class_registry_c class_registry;

HINSTANCE this_module() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       class_name, &module);
    return module;
}

void CALLBACK on_hover_timer(HWND hwnd, UINT, UINT_PTR, DWORD) {
    KillTimer(hwnd, hover_timer_id);
    if (os_is_under_cursor(hwnd)) SendMessageW(hwnd, WM_MOUSEHOVER, 0, 0);
}

void CALLBACK on_leave_timer(HWND hwnd, UINT, UINT_PTR, DWORD) {
    if (os_is_under_cursor(hwnd)) return;
    KillTimer(hwnd, hover_timer_id);
    KillTimer(hwnd, leave_timer_id);
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

}  // namespace

hwnd_t os_create_window(wnd_c& window, hwnd_t parent, const wchar_t* caption, point_t position, point_t size) {
    const HINSTANCE module = window.hinstance() ? window.hinstance() : this_module();
    if (!class_registry.ensure(module)) return nullptr;
    const DWORD style = (window.is_child_style() && parent ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CreateWindowExW(0, class_name, caption, style, position.x, position.y, size.x, size.y, parent, nullptr,
                           module, &window);
}

void os_unbind_window(hwnd_t hwnd) { SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); }
void os_destroy_window(hwnd_t hwnd) { DestroyWindow(hwnd); }

void os_watch_pointer(hwnd_t hwnd) {
    SetTimer(hwnd, hover_timer_id, hover_delay_ms, on_hover_timer);
    SetTimer(hwnd, leave_timer_id, leave_period_ms, on_leave_timer);
}

}  // namespace quillmark::qmkit::sys::ui
