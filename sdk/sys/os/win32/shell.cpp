#include "sys/os/shell.h"

#include <windows.h>

#include <shellapi.h>

namespace quillmark::qmkit::sys {

bool shell_open(const wchar_t* target, const wchar_t* parameters, bool wait, bool hidden) {
    const int show = hidden ? SW_HIDE : SW_SHOW;
    if (!wait) {
        constexpr INT_PTR last_error_code = 32;
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", target, parameters, nullptr, show);
        return reinterpret_cast<INT_PTR>(result) > last_error_code;
    }

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = target;
    info.lpParameters = parameters;
    info.nShow = show;
    if (!ShellExecuteExW(&info)) return false;
    if (info.hProcess) {
        WaitForSingleObject(info.hProcess, INFINITE);
        CloseHandle(info.hProcess);
    }
    return true;
}

rect_t ui::os_work_area() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right, area.bottom};
}

}  // namespace quillmark::qmkit::sys
