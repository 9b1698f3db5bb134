#include "sys/os/machine.h"

#include <unistd.h>

#include <thread>

namespace quillmark::qmkit::sys {

u32 os_cpu_count() { return std::thread::hardware_concurrency(); }

u64 os_total_memory_mb() {
    const i64 pages = sysconf(_SC_PHYS_PAGES);
    return pages > 0 ? static_cast<u64>(pages * sysconf(_SC_PAGESIZE)) >> 20 : 0;
}

}  // namespace quillmark::qmkit::sys
