#include "plugins/common/registry.h"
#include "sys/ids.h"
#include "tests/plugins/tonemap/fixture.h"
#include "tests/support/win32/modules.h"

namespace quillmark::Vph {
namespace {

using namespace std::literals;

TEST(FilterModule, NeedsNothingButWindows) { test::expect_self_contained(host::filter_file); }

TEST(FilterModule, IntroducesItselfAsPhotoshopExpects) {
    const auto filter = host::module_c::load(test::built_file(host::filter_file));
    ASSERT_TRUE(filter);
    const std::pair<ps::code_t, std::string_view> properties[] = {
        {ps::code("kind"), "MFB8"},
        {ps::code("name"), "\x17VeltraFX Tonemapping..."},
        {ps::code("catg"), "\x09Quillmark\0\0"sv},
        {ps::code("vers"), "\0\0\4\0"sv},
        {ps::code("mode"), "\x5F\xC0\0\0"sv},
        {ps::code("ms32"), "\x80\x84\x1E\0\x80\x84\x1E\0"sv},
        {ps::code("flly"), "\x80\0\0\0"sv},
        {ps::code("fici"), "\4\4\6\0\4\4\xE\0\4\4\xE\0\4\4\6\0\4\4\xE\0\4\4\6\0\4\4\xE\0"sv},
    };
    for (const auto& [key, bytes] : properties) EXPECT_EQ(filter->pipl().property(key), bytes);
    EXPECT_EQ(filter->pipl().property(ps::code("hstm")).substr(0, 14),
              "\0\0\0\0"
              "1kds1kds\x80\x3E"sv);
    EXPECT_EQ(filter->pipl().unique_string(), filter_entry.key);

    // clang-format off
    constexpr auto terminology =
        "\1\0" "\1\0" "\0\0" "\0\0" "\1\0"
        "\x09Quillmark" "\x12Quillmark plug-ins" "1kds" "\1\0" "\1\0" "\1\0"
        "\x14VeltraFX Tonemapping" "\x1CVeltraFX Tonemapping Plug-In" "1kds" "1kds"
        "llun" "\0" "\0\0" "RmI#" "\0" "\0\xB0" "\1\0"
        "\6amount" "epOX" "buod" "\0" "\0\0"
        "\0\0" "\0\0" "\0\0" "\0\0\0\0"sv;
    // clang-format on
    const auto aete = filter->resource(L"AETE");
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(aete.data()), aete.size()), terminology);
}

// Here only, because the sanitizers end a program that asks for this much.
TEST(FilterModule, LeavesTheImageAloneWhenThePipelineRunsOutOfMemory) {
    const auto filter = host::module_c::load(test::built_file(host::filter_file));
    const host::picture_c input = test_picture(1'000'000, 1, 3, 8);
    action_t action(input, {{attr::lens_glare_use, true}, {attr::lens_glare_mode, 2}}, {}, filter.value().entry());
    EXPECT_EQ(action->run(), ps::result_t::no_memory);
    EXPECT_TRUE(action->output() == input);
}

TEST(FilterModule, LeavesNothingBehindWhenUnloaded) {
    host::descriptor_t settings = lively_settings();
    for (const u32 stage :
         {attr::lens_glare_use, attr::lens_fringe_use, attr::noise_grain_use, attr::noise_despeckle_use})
        settings[stage] = true;
    test::expect_steady_reloading(host::filter_file, [&](const host::module_c& filter) {
        EXPECT_EQ(action_t(test_picture(40, 30, 3, 32), settings, {}, filter.entry())->run(), ps::result_t::ok);
    });
}

}  // namespace
}  // namespace quillmark::Vph
