#include "sys/sysinfo.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace quillmark::qmkit::sys {
namespace {

namespace leaf {
constexpr u32 vendor = 0;
constexpr u32 features = 1;
constexpr u32 highest_extended = 0x80000000;
constexpr u32 extended_features = 0x80000001;
constexpr u32 first_brand = 0x80000002;
constexpr u32 last_brand = 0x80000004;
}  // namespace leaf

struct machine_t {
    bool ready = false;
    sysinfo_t processor;
    size_t processor_count = 1;
    u64 memory_mb = 1;
    u64 ticks_per_second = 1;
};

machine_t& machine() {
    static machine_t instance;
    return instance;
}

bool bit(u32 word, int index) { return (word >> index & 1) != 0; }

std::string characters_of(std::initializer_list<u32> registers) {
    std::string text;
    for (const u32 word : registers)
        for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>(word >> shift);
    return text;
}

/// The words before the first NUL, one space between each two.
string_c without_padding(const std::string& padded) {
    std::string text;
    for (const char character : std::string_view(padded.c_str()))
        if (character != ' ' || (!text.empty() && text.back() != ' ')) text += character;
    if (text.ends_with(' ')) text.pop_back();
    return string_c(text);
}

u64 measure_ticks_per_second() {
    constexpr u32 sample_ms = 250;
    const u64 start = cpu_cycles();
    sleep_ms(sample_ms);
    return std::max<u64>((cpu_cycles() - start) * (1000 / sample_ms), 1);
}

}  // namespace

sysinfo_t describe_processor(const std::function<cpuid_t(u32)>& identify) {
    sysinfo_t info;
    const cpuid_t vendor = identify(leaf::vendor);
    info.vendor = without_padding(characters_of({vendor.ebx, vendor.edx, vendor.ecx}));
    if (vendor.eax < leaf::features) return info;

    const cpuid_t features = identify(leaf::features);
    info.family = features.eax >> 8 & 0xF;
    info.has_cmov = bit(features.edx, 15);
    info.has_mmx = bit(features.edx, 23);
    info.has_sse = bit(features.edx, 25);
    info.has_sse2 = bit(features.edx, 26);

    const u32 highest = identify(leaf::highest_extended).eax;
    if (highest >= leaf::extended_features) {
        const u32 extended = identify(leaf::extended_features).edx;
        info.has_3dnow = bit(extended, 31);
        info.has_3dnow_ext = bit(extended, 30);
        info.has_mmx_ext = bit(extended, 22);
    }

    std::string brand;
    for (u32 next = leaf::first_brand; next <= std::min(highest, leaf::last_brand); ++next) {
        const cpuid_t words = identify(next);
        brand += characters_of({words.eax, words.ebx, words.ecx, words.edx});
    }
    info.brand = without_padding(brand);
    return info;
}

void sysinfo_init() {
    if (machine().ready) return;
    machine() = {
        .ready = true,
        .processor = describe_processor(cpu_identify),
        .processor_count = std::max(os_cpu_count(), 1u),
        .memory_mb = os_total_memory_mb(),
        .ticks_per_second = measure_ticks_per_second(),
    };
}

const sysinfo_t& sysinfo() { return machine().processor; }

size_t cpu_count() { return machine().processor_count; }

u64 memory_mb() { return machine().memory_mb; }

u64 ticks_per_second() { return machine().ticks_per_second; }

}  // namespace quillmark::qmkit::sys
