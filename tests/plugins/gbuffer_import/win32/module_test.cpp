#include "tests/plugins/gbuffer_import/fixture.h"
#include "tests/support/win32/modules.h"

namespace quillmark::Vph {
namespace {

using namespace std::literals;

TEST(ImportModule, NeedsNothingButWindows) { test::expect_self_contained(host::importer_file); }

TEST(ImportModule, IntroducesItselfAsPhotoshopExpects) {
    const auto importer = host::module_c::load(test::built_file(host::importer_file));
    ASSERT_TRUE(importer);
    const std::pair<ps::code_t, std::string_view> properties[] = {
        {ps::code("kind"), "FIB8"},         {ps::code("name"), "\x11VeltraFX G-Buffer\0\0"sv},
        {ps::code("vers"), "\0\0\1\0"sv},   {ps::code("mode"), "\x10\0\0\0"sv},
        {ps::code("fmsl"), "\x80\0\0\0"sv}, {ps::code("fmtf"), "\x24\0\0\0"sv},
        {ps::code("fmip"), "\x50\0\0\0"sv}, {ps::code("fmTC"), " RXEMIB8"},
        {ps::code("RdEx"), " RXE BGV"},     {ps::code("mxsz"), "\xFF\x7F\xFF\x7F"},
    };
    for (const auto& [key, bytes] : properties) EXPECT_EQ(importer->pipl().property(key), bytes);
    EXPECT_EQ(importer->pipl().unique_string(), import_entry.key);
}

TEST(ImportModule, LeavesNothingBehindWhenUnloaded) {
    test::expect_steady_reloading(host::importer_file, [](const host::module_c& importer) {
        EXPECT_EQ(opening_t(render_exr, {}, importer.entry())->run(), ps::result_t::ok);

        // In a host that records no actions, the last import lives until the module goes.
        opening_t unrecorded(render_exr, {}, importer.entry());
        unrecorded->record.descriptor_parameters = nullptr;
        EXPECT_EQ(unrecorded->run(), ps::result_t::ok);
    });
}

}  // namespace
}  // namespace quillmark::Vph
