#pragma once

#include <functional>

#include "sys/integers.h"
#include "sys/os/clock.h"
#include "sys/os/machine.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

/// What the processor says of itself.
struct sysinfo_t {
    string_c vendor;
    string_c brand;
    u32 family = 0;  ///< Without the extended family.
    bool has_cmov = false;
    bool has_3dnow = false;
    bool has_3dnow_ext = false;
    bool has_mmx = false;
    bool has_mmx_ext = false;
    bool has_sse = false;
    bool has_sse2 = false;
};

/// Decodes the leaves that `identify` answers, as `cpu_identify` does for this machine.
sysinfo_t describe_processor(const std::function<cpuid_t(u32 leaf)>& identify);

/// Measures the machine, once per process. The first call blocks for 250 ms to time the time-stamp counter.
void sysinfo_init();

// Until `sysinfo_init` has run, the description is empty and each number is 1.
const sysinfo_t& sysinfo();
size_t cpu_count();
u64 memory_mb();
/// The rate of `cpu_cycles`.
u64 ticks_per_second();

}  // namespace quillmark::qmkit::sys
