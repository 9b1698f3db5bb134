#include "plugins/common/win32/tooltip.h"

#include <commctrl.h>

#include <cwchar>

#include "plugins/common/win32/dialog.h"

namespace quillmark::Vph {
namespace {

constexpr LPARAM longest_showing_ms = 32767;

i32 width_for(const wchar_t* text) { return static_cast<i32>(std::clamp<size_t>(5 * std::wcslen(text), 256, 320)); }

}  // namespace

HWND create_tooltip(HINSTANCE module, HWND dialog, HWND tool, const tooltip_t& tooltip) {
    if (!dialog || !tool || !tooltip.text || !*tooltip.text) return nullptr;
    if (tooltip.init_common_controls) {
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&classes);
    }

    const DWORD style =
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_NOANIMATE | TTS_NOFADE | (tooltip.balloon ? TTS_BALLOON : 0);
    const HWND window = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, dialog, nullptr, module, nullptr);
    if (!window) return nullptr;

    SendMessageW(window, TTM_ACTIVATE, TRUE, 0);
    SendMessageW(window, TTM_SETMAXTIPWIDTH, 0, scale_for_dpi(dialog, width_for(tooltip.text)));
    SendMessageW(window, TTM_SETDELAYTIME, TTDT_AUTOPOP, longest_showing_ms);
    if (tooltip.title && *tooltip.title)
        SendMessageW(window, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(tooltip.title));

    TOOLINFOW info{.cbSize = sizeof info,
                   .uFlags = TTF_SUBCLASS,
                   .hwnd = dialog,
                   .hinst = module,
                   .lpszText = const_cast<wchar_t*>(tooltip.text)};
    if (tool == dialog) {
        info.rect = to_native(tooltip.rect);
    } else {
        info.uFlags |= TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
    }
    SendMessageW(window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    return window;
}

}  // namespace quillmark::Vph
