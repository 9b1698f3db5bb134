#include "sys/xml/xml.h"
#include "tests/support/bytes.h"

namespace quillmark::qmkit::sys {
namespace {

// A small file meets the full disk only when it is closed, a large one while it is written.
TEST(FullDisk, EverySaveFails) {
    constexpr std::wstring_view full = L"/dev/full";
    for (const size_t size : {10, 100'000}) {
        EXPECT_FALSE(vfile_c(size).save(full));

        xml_c document;
        ASSERT_TRUE(document.load_text("<a>" + std::string(size, 'x') + "</a>"));
        EXPECT_FALSE(document.save_file(nullptr, full));

        trace::null_c progress;
        marshal_c out;
        marshal_c::ctx_t ctx{.stream = &out};
        ASSERT_TRUE(out.open_write_file(marshal_c::mode_t::write_file, full));
        EXPECT_EQ(document.marshal_xml(progress, ctx), size == 10);
        EXPECT_FALSE(out.close());
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys
