#include "sys/os/machine.h"

#include <windows.h>

namespace quillmark::qmkit::sys {

u32 os_cpu_count() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

u64 os_total_memory_mb() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys >> 20 : 0;
}

}  // namespace quillmark::qmkit::sys
