#include "sys/ui/os.h"

#include <windows.h>
// The shell's header needs the system's before it.
#include <shlobj.h>

#include <cstring>

#include "sys/io/path.h"

namespace quillmark::qmkit::sys::ui {
namespace {

void change_style(HWND hwnd, int word, LONG_PTR set, LONG_PTR clear) {
    SetWindowLongPtrW(hwnd, word, (GetWindowLongPtrW(hwnd, word) | set) & ~clear);
}

void place(HWND hwnd, const rect_t& rect, UINT flags) {
    SetWindowPos(hwnd, nullptr, rect.x0, rect.y0, rect.width(), rect.height(), flags | SWP_NOACTIVATE);
}

/// The entry for an enumerator, or the one for `fallback` when it has none.
template <class Value, size_t count, class Code>
Value look_up(const Value (&table)[count], Code code, Code fallback) {
    return table[static_cast<size_t>(static_cast<size_t>(code) < count ? code : fallback)];
}

}  // namespace

bool os_show_window(hwnd_t hwnd, show_mode mode) {
    constexpr int commands[] = {SW_HIDE, SW_SHOW, SW_SHOWNA, SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    return ShowWindow(hwnd, look_up(commands, mode, show_mode::show));
}

void os_redraw(hwnd_t hwnd) {
    if (!hwnd) return;  // Null would stand for every window on the desktop.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void os_set_window_text(hwnd_t hwnd, const wchar_t* text) { SetWindowTextW(hwnd, text); }
void os_enable_window(hwnd_t hwnd, bool enabled) { EnableWindow(hwnd, enabled); }
bool os_is_maximized(hwnd_t hwnd) { return IsZoomed(hwnd); }

point_t os_client_size(hwnd_t hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return {rect.right, rect.bottom};
}

void os_set_window_rect(hwnd_t hwnd, const rect_t& rect) {
    RECT now{};
    GetWindowRect(hwnd, &now);
    const bool moves = rect.origin() != point_t{now.left, now.top};
    const bool resizes = rect.size() != point_t{now.right - now.left, now.bottom - now.top};
    // A top window that does both is not drawn in between. A child takes a single step, because an unpainted move
    // would leave its old picture in the parent.
    if (moves && resizes && !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)) {
        place(hwnd, rect, SWP_NOZORDER | SWP_NOSIZE | SWP_NOREDRAW);
        place(hwnd, rect, SWP_NOZORDER | SWP_NOMOVE);
    } else {
        place(hwnd, rect, SWP_NOZORDER);
    }
}

void os_set_window_size(hwnd_t hwnd, point_t size) { place(hwnd, rect_t::at({}, size), SWP_NOZORDER | SWP_NOMOVE); }

void os_set_window_pos(hwnd_t hwnd, point_t position) {
    place(hwnd, rect_t::at(position, {}), SWP_NOZORDER | SWP_NOSIZE);
}

void os_clip_window(hwnd_t hwnd, const std::optional<rect_t>& clip) {
    const HRGN region = clip ? CreateRectRgn(clip->x0, clip->y0, clip->x1, clip->y1) : nullptr;
    if (!SetWindowRgn(hwnd, region, TRUE) && region) DeleteObject(region);
}

void os_float_window(hwnd_t hwnd, const rect_t& rect) {
    // The keyboard stays with the window that the panel leaves: a top window holding the focus would be the active one.
    if (const HWND focus = GetFocus(); focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(GetParent(hwnd));
    // Reparenting brings a top window to the front and activates it, with no way to ask otherwise, and a window
    // manager may put an activated newcomer where it likes. A child, even of the desktop, is not activated: the window
    // turns into a popup only after the move, and stays hidden until it has its place.
    change_style(hwnd, GWL_STYLE, 0, WS_VISIBLE);
    SetParent(hwnd, nullptr);
    change_style(hwnd, GWL_STYLE, WS_POPUP, WS_CHILD);
    change_style(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW, 0);
    place(hwnd, rect, SWP_SHOWWINDOW | SWP_NOREDRAW);
}

void os_dock_window(hwnd_t hwnd, hwnd_t parent) {
    change_style(hwnd, GWL_STYLE, WS_CHILD, WS_POPUP);
    change_style(hwnd, GWL_EXSTYLE, 0, WS_EX_TOOLWINDOW);
    SetParent(hwnd, parent);
}

void os_set_window_opacity(hwnd_t hwnd, u8 opacity) {
    if (opacity < 255) {
        change_style(hwnd, GWL_EXSTYLE, WS_EX_LAYERED, 0);
        SetLayeredWindowAttributes(hwnd, 0, opacity, LWA_ALPHA);
    } else {
        change_style(hwnd, GWL_EXSTYLE, 0, WS_EX_LAYERED);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

hwnd_t os_active_window() { return GetActiveWindow(); }
hwnd_t os_set_focus(hwnd_t hwnd) { return SetFocus(hwnd); }
hwnd_t os_set_capture(hwnd_t hwnd) { return SetCapture(hwnd); }
void os_release_capture() { ReleaseCapture(); }
hwnd_t os_get_focus() { return GetFocus(); }

bool os_set_timer(hwnd_t hwnd, u32 period_ms) { return hwnd && SetTimer(hwnd, window_timer_id, period_ms, nullptr); }

void os_kill_timer(hwnd_t hwnd) {
    if (hwnd) KillTimer(hwnd, window_timer_id);
}

bool os_post_message(hwnd_t hwnd, u32 message, u64 wparam, i64 lparam) {
    return PostMessageW(hwnd, message, wparam, lparam);
}

hcursor_t os_load_cursor(cursor_shape shape) {
    const wchar_t* const names[] = {IDC_ARROW, IDC_CROSS, IDC_HAND, IDC_SIZEALL, IDC_SIZENS, IDC_SIZEWE, IDC_WAIT};
    return LoadCursorW(nullptr, look_up(names, shape, cursor_shape::arrow));
}

void os_destroy_cursor(hcursor_t cursor) { DestroyCursor(cursor); }
void os_set_cursor(hcursor_t cursor) { SetCursor(cursor); }
void os_set_cursor_pos(point_t position) { SetCursorPos(position.x, position.y); }

point_t os_get_cursor_pos() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return {cursor.x, cursor.y};
}

bool os_is_under_cursor(hwnd_t hwnd) {
    POINT cursor;
    RECT bounds;
    if (!GetCursorPos(&cursor) || !GetWindowRect(hwnd, &bounds) || !PtInRect(&bounds, cursor)) return false;
    for (HWND window = WindowFromPoint(cursor); window; window = GetParent(window)) {
        if (window == hwnd) return true;
    }
    return false;
}

void os_blit_rgb(hdc_t dc, std::span<const u8> pixels, point_t size, point_t source_size, point_t position) {
    if (size.x <= 0 || size.y <= 0 || source_size.x <= 0 || source_size.y <= 0) return;
    const size_t row_bytes = (static_cast<size_t>(source_size.x) * 3 + 3) / 4 * 4;
    if (pixels.size() / row_bytes < static_cast<size_t>(source_size.y)) return;

    const BITMAPINFO info{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                        .biWidth = source_size.x,
                                        .biHeight = -source_size.y,
                                        .biPlanes = 1,
                                        .biBitCount = 24,
                                        .biCompression = BI_RGB}};
    if (size == source_size) {
        SetDIBitsToDevice(dc, position.x, position.y, size.x, size.y, 0, 0, 0, size.y, pixels.data(), &info,
                          DIB_RGB_COLORS);
        return;
    }
    SetStretchBltMode(dc, size.x < source_size.x || size.y < source_size.y ? HALFTONE : COLORONCOLOR);
    StretchDIBits(dc, position.x, position.y, size.x, size.y, 0, 0, source_size.x, source_size.y, pixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

std::optional<wstring_c> os_browse_folder(hwnd_t owner, const wchar_t* title) {
    wchar_t text[MAX_PATH] = {};
    BROWSEINFOW request{.hwndOwner = owner, .pszDisplayName = text, .lpszTitle = title ? title : L"Select a folder..."};
    const LPITEMIDLIST folder = SHBrowseForFolderW(&request);
    const bool chosen = folder && SHGetPathFromIDListW(folder, text);
    CoTaskMemFree(folder);
    if (!chosen) return std::nullopt;
    return path_c(text).set_trailing_separator(true).text();
}

std::optional<string_c> os_get_clipboard_text() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<string_c> text;
    const HANDLE block = GetClipboardData(CF_TEXT);
    if (const auto* bytes = static_cast<const char*>(block ? GlobalLock(block) : nullptr)) {
        text.emplace(std::string_view(bytes, strnlen(bytes, GlobalSize(block))));
        GlobalUnlock(block);
    }
    return CloseClipboard() ? text : std::nullopt;
}

bool os_set_clipboard_text(std::string_view text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!block) return false;
    char* const bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return false;
    }
    text.copy(bytes, text.size());
    GlobalUnlock(block);

    const bool opened = OpenClipboard(nullptr);
    const bool handed_over = opened && EmptyClipboard() && SetClipboardData(CF_TEXT, block);
    if (!handed_over) GlobalFree(block);
    return opened && CloseClipboard() && handed_over;
}

}  // namespace quillmark::qmkit::sys::ui
