#include "sys/os/process.h"

#include <windows.h>

#include <vector>

namespace quillmark::qmkit::sys {

wstring_c os_module_path() {
    constexpr DWORD capacity = 32768;  // the longest path that Windows knows
    std::vector<wchar_t> path(capacity);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), capacity);
    return wstring_c(std::wstring_view(path.data(), length < capacity ? length : 0));
}

wstring_c os_command_line() { return wstring_c(GetCommandLineW()); }

}  // namespace quillmark::qmkit::sys
