#pragma once

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

struct cpuid_t {
    u32 eax, ebx, ecx, edx;
};

/// One leaf of the processor's identification.
cpuid_t cpu_identify(u32 leaf);
/// The processor's time-stamp counter; `ticks_per_second` is its rate.
u64 cpu_cycles();

u32 os_cpu_count();
/// Physical memory in MiB.
u64 os_total_memory_mb();

}  // namespace quillmark::qmkit::sys
