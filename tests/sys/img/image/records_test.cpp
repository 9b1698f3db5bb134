#include "sys/img/image_records.h"

#include <algorithm>

#include "sys/dag/file_preview.h"
#include "sys/img/image.h"
#include "sys/xml/xml.h"
#include "tests/support/bytes.h"
#include "tests/support/sketch.h"
#include "tests/support/temp_dir.h"

namespace quillmark::qmkit::sys {
namespace {

using test::reader_t;
using test::same_picture;
using test::written_by;

/// Orange on the left, blue on the right.
img_c two_halves(int width, int height) {
    img_c image(width, height, pixel_format::rgb8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.row<rgb8_c>(y)[x] = x < width / 2 ? rgb8_c{250, 120, 10} : rgb8_c{20, 60, 200};
    return image;
}

TEST(ImageRecords, ARunLengthThumbnailIsScaledOverItsTarget) {
    img_c source = two_halves(16, 8);
    ASSERT_TRUE(source.to_rgba8());
    const std::string stored = written_by([&](marshal_c& out) { return write_rle_thumbnail(out, source); });

    img_c target(4, 2, pixel_format::rgb8);
    reader_t cut_short(stored.substr(0, stored.size() - 1)), whole(stored);
    EXPECT_FALSE(read_rle_thumbnail(cut_short.in, target));
    EXPECT_TRUE(same_picture(target, img_c(4, 2, pixel_format::rgb8)));
    EXPECT_TRUE(read_rle_thumbnail(whole.in, target));
    EXPECT_TRUE(same_picture(target, two_halves(4, 2)));

    EXPECT_TRUE(written_by([](marshal_c& out) { return !write_rle_thumbnail(out, two_halves(4, 8)); }).empty());
}

TEST(ImageRecords, AnImageBlobIsAJpegFile) {
    xml_c document;
    ASSERT_TRUE(document.load_text(written_by([](marshal_c& out) {
        return write_image_blob(out, 2, "image", two_halves(64, 16)) &&
               out.write_vfile_blob(2, "other", test::file_of("no JPEG"));
    })));

    vfile_c file;
    ASSERT_TRUE(marshal_c::read_vfile_blob(document.root()->get_child(L"image"), file));
    EXPECT_EQ(file.name, L"image.jpg");

    img_c image;
    ASSERT_TRUE(read_image_blob(document.root()->get_child(L"image"), image));
    ASSERT_EQ(image.width(), 64);
    EXPECT_NEAR(image.pixel(4, 8)[0], 250, 4);
    EXPECT_NEAR(image.pixel(60, 8)[2], 200, 4);
    EXPECT_FALSE(read_image_blob(document.root()->get_child(L"other"), image));
    EXPECT_FALSE(read_image_blob(nullptr, image));
}

struct pictured_c : xclass_c<marshallable_c, 0> {
    bool marshal(trace_c&, ctx_t&) override { return true; }
    const img_c* thumbnail() const override { return &picture; }

    img_c picture;
};

TEST(ImageRecords, AnObjectFileCarriesTheObjectsThumbnail) {
    const test::temp_dir_c dir;
    pictured_c object;
    for (const img_c& picture : {two_halves(7, 3), img_c()}) {
        object.picture = picture;
        ASSERT_TRUE(save_file_with_thumbnail(object, nullptr, dir / L"file"));

        marshal_c in;
        u32 version = 0;
        file_thumbnail_t thumbnail;
        ASSERT_TRUE(
            in.open_read_file(nullptr, marshal_c::mode_t::read_keyed, dir / L"file", version, ".marshal", &thumbnail));
        EXPECT_TRUE(same_picture(to_image(thumbnail), picture));
    }
}

TEST(ImageRecords, AFileWithoutAThumbnailIsShownByAnIcon) {
    const img_c icon = dag::file_preview({});
    EXPECT_EQ(std::tuple(icon.width(), icon.height()), std::tuple(92, 92));
    EXPECT_GT(std::ranges::max(icon.bytes()) - std::ranges::min(icon.bytes()), 100);

    const img_c stored = dag::file_preview({.shown_width = 2, .shown_height = 2, .picture = {1, 1, {7, 7, 7}}});
    EXPECT_EQ(text_of(stored.bytes()), std::string(12, 7));
}

}  // namespace
}  // namespace quillmark::qmkit::sys
