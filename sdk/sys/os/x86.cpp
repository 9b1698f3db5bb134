#include <cpuid.h>

#include "sys/os/machine.h"

namespace quillmark::qmkit::sys {

cpuid_t cpu_identify(u32 leaf) {
    cpuid_t result{};
    __cpuid(leaf, result.eax, result.ebx, result.ecx, result.edx);
    return result;
}

u64 cpu_cycles() { return __builtin_ia32_rdtsc(); }

}  // namespace quillmark::qmkit::sys
