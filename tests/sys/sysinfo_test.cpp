#include "sys/sysinfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "sys/thread/pool.h"

namespace quillmark::qmkit::sys {
namespace {

cpuid_t registers_of(const char (&text)[17]) {
    cpuid_t words;
    std::memcpy(&words, text, sizeof words);
    return words;
}

/// Throws for a leaf that the processor has not announced.
sysinfo_t describe(const std::map<u32, cpuid_t>& leaves) {
    return describe_processor([&](u32 leaf) { return leaves.at(leaf); });
}

TEST(Sysinfo, DecodesTheLeavesThatTheProcessorAnnounces) {
    const sysinfo_t info = describe({
        {0, registers_of("\1\0\0\0SomeCorpChip")},
        {1, {0x00A20F10, 0, 0, 1u << 15 | 1u << 26}},
        {0x80000000, {0x80000003, 0, 0, 0}},
        {0x80000001, {0, 0, 0, 1u << 31 | 1u << 22}},
        {0x80000002, registers_of("  Some   CPU  3.")},
        {0x80000003, registers_of("0GHz            ")},
    });
    EXPECT_STREQ(info.vendor.c_str(), "SomeChipCorp");
    EXPECT_STREQ(info.brand.c_str(), "Some CPU 3.0GHz");
    EXPECT_EQ(info.family, 15u);
    EXPECT_TRUE(info.has_cmov && info.has_sse2 && info.has_3dnow && info.has_mmx_ext);
    EXPECT_FALSE(info.has_mmx || info.has_sse || info.has_3dnow_ext);

    const sysinfo_t bare = describe({{0, registers_of("\0\0\0\0 Old    CPU ")}});
    EXPECT_STREQ(bare.vendor.c_str(), "OldCPU");
    EXPECT_STREQ(bare.brand.c_str(), "");
}

TEST(Sysinfo, MeasuresThisMachineOnce) {
    sysinfo_init();
    EXPECT_TRUE(sysinfo().has_sse2);  // every x86-64 processor has it
    // Whether that counts every processor or only those the process may use is the system's own affair.
    EXPECT_GE(cpu_count(), 1u);
    EXPECT_EQ(thread::pool_c().threads(), cpu_count());
    EXPECT_GT(memory_mb(), 100u);
    EXPECT_LT(memory_mb(), 100'000'000u);

    const u64 rate = ticks_per_second();
    const size_t processors = cpu_count();
    EXPECT_GT(rate, 1'000'000u);
    sysinfo_init();
    EXPECT_EQ(ticks_per_second(), rate);
    EXPECT_EQ(cpu_count(), processors);
}

}  // namespace
}  // namespace quillmark::qmkit::sys
