// Layouts and damage that other programs do not produce. exchange_test.py covers what they do.

#include <gmock/gmock.h>
#include <zlib.h>

#include "sys/img/gbuffer.h"
#include "sys/img/image.h"
#include "sys/io/file.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/img/pixels.h"

namespace quillmark::qmkit::sys {
namespace {

using enum pixel_format;
using test::bytes_t;
using test::components_of;
using test::image_of;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class Codecs : public testing::Test {
protected:
    /// The image is empty exactly when loading fails.
    img_c load(std::wstring_view name, std::span<const u8> bytes) {
        img_c image(1, 1, r8);
        const bool loaded = image.load(dir.write(name, bytes));
        EXPECT_EQ(loaded, !image.empty());
        EXPECT_EQ(loaded, image.width() != 0);
        return image;
    }

    bytes_t save(std::wstring_view name, const img_c& image) {
        EXPECT_TRUE(image.save(dir / name, 90));
        return bytes_t().text(dir.read(name));
    }

    test::temp_dir_c dir;
};

bytes_t tga_header(int type, int width, int height, int depth, int descriptor = 0) {
    return bytes_t().add({0, 0, type}).zeros(9).add({width, height}, 2).add({depth, descriptor});
}

bytes_t hdr_file(std::string_view resolution) {
    return bytes_t().text("FORMAT=32-bit_rle_rgbe\nEXPOSURE=2\n\n").text(resolution).text("\n");
}

img_c noise(int width, int height, pixel_format format) {
    img_c image(width, height, rgb8);
    for (size_t i = 0; i < image.bytes().size(); ++i) image.pixels()[i] = static_cast<u8>(i * i * 31 / 7);
    image.convert(format);
    return image;
}

TEST_F(Codecs, TgaHonoursOriginRunsAndSixteenBits) {
    const std::pair<int, std::vector<u8>> origins[] = {
        {0x00, {1, 2, 1, 1}}, {0x10, {2, 1, 1, 1}}, {0x20, {1, 1, 1, 2}}, {0x30, {1, 1, 2, 1}}};
    for (const auto& [descriptor, pixels] : origins)
        EXPECT_EQ(components_of(load(L"a.tga", tga_header(11, 2, 2, 8, descriptor).add({0x82, 1, 0, 2}))), pixels);

    EXPECT_THAT(components_of(load(L"a.tga", tga_header(2, 2, 1, 16).add({0xFFFF, 0x7C00}, 2))),
                ElementsAre(248, 248, 248, 255, 248, 0, 0, 0));
}

TEST_F(Codecs, TgaSkipsItsIdAndReadsAShortPalette) {
    // Three ID bytes; two entries of 24 bits, numbered from 5.
    const bytes_t file =
        tga_header(1, 2, 1, 8).with(0, {3, 1, 1, 5, 0, 2, 0, 24}).text("id!").add({1, 2, 3, 4, 5, 6, 6, 5});
    EXPECT_THAT(components_of(load(L"a.tga", file)), ElementsAre(6, 5, 4, 3, 2, 1));
    EXPECT_TRUE(load(L"a.tga", file.with(file.size() - 1, {7})).empty());
    EXPECT_TRUE(load(L"a.tga", file.with(file.size() - 1, {4})).empty());
}

TEST_F(Codecs, BmpHonoursOffsetPaletteCountAndRowOrder) {
    bytes_t file = bytes_t().text("BM").add({0, 0, 70, 44, 1, 2}, 4).add({1, 8}, 2).add({0, 0, 0, 0, 2, 0, 0}, 4);
    file.add({1, 2, 3, 0, 4, 5, 6, 0}).text("gap!").add({0, 9, 9, 9, 1, 9, 9, 9});
    EXPECT_THAT(components_of(load(L"a.bmp", file)), ElementsAre(6, 5, 4, 3, 2, 1));
    EXPECT_THAT(components_of(load(L"a.bmp", file.with(22, {0xFE, 0xFF, 0xFF, 0xFF}))), ElementsAre(3, 2, 1, 6, 5, 4));
    EXPECT_TRUE(load(L"a.bmp", file.with(30, {1})).empty()) << "run-length coded";
    EXPECT_TRUE(load(L"a.bmp", file.with(70, {2})).empty()) << "index beyond the palette";
}

TEST_F(Codecs, HdrCodesEachPlaneInRunsAndLiterals) {
    img_c image = image_of(rgbe8, 8, {1, 5, 128, 129, 2, 5, 128, 129, 3, 1, 128, 129, 4, 1, 128, 129,
                                      5, 1, 128, 129, 6, 1, 128, 129, 7, 2, 128, 129, 8, 2, 128, 129});
    ASSERT_TRUE(image.convert(rgb32f));
    bytes_t expected = bytes_t().text("#?Quillmark\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n").add({2, 2, 0, 8});
    expected.add({8, 1, 2, 3, 4, 5, 6, 7, 8}).add({130, 5, 132, 1, 130, 2}).add({136, 128}).add({136, 129});
    EXPECT_THAT(save(L"a.hdr", image), ElementsAreArray(expected));
    EXPECT_EQ(components_of<float>(load(L"a.hdr", expected)), components_of<float>(image));
}

TEST_F(Codecs, HdrReadsFlatLinesOfAnyWidthAndIgnoresExposure) {
    bytes_t file = hdr_file("-Y 1 +X 8");
    for (int x = 0; x < 8; ++x) file.add({128, 128, 128, 128});
    EXPECT_EQ(components_of<float>(load(L"a.hdr", file)), std::vector(24, 0.5f));
}

TEST_F(Codecs, MalformedFilesAreRefused) {
    const std::pair<const wchar_t*, bytes_t> files[] = {
        {L"text.tga", bytes_t().text("This is no picture, however long it may go on.")},
        {L"depth.tga", tga_header(2, 1, 1, 12).zeros(8)},
        {L"long-run.tga", tga_header(11, 2, 1, 8).add({0x82, 1})},
        {L"upward.hdr", hdr_file("+Y 1 +X 1").zeros(4)},
        {L"xyze.hdr", bytes_t().text("FORMAT=32-bit_rle_xyze\n\n-Y 1 +X 1\n").zeros(4)},
        {L"other-width.hdr", hdr_file("-Y 1 +X 8").add({2, 2, 0, 9, 136, 1, 136, 1, 136, 1, 136, 1})},
        {L"long-run.hdr", hdr_file("-Y 1 +X 8").add({2, 2, 0, 8, 137, 1, 136, 1, 136, 1, 136, 1})},
        {L"no-count.hdr", hdr_file("-Y 1 +X 8").add({2, 2, 0, 8, 0, 136, 1, 136, 1, 136, 1, 136, 1})},
    };
    for (const auto& [name, bytes] : files) EXPECT_TRUE(load(name, bytes).empty()) << narrow(name).c_str();
}

TEST_F(Codecs, EveryTruncationIsRefused) {
    const std::pair<const wchar_t*, pixel_format> kinds[] = {{L"a.tga", rgb8},   {L"a.bmp", rgb8}, {L"a.png", rgba16},
                                                             {L"a.hdr", rgb32f}, {L"a.jpg", r8},   {L"a.exr", rgb16f}};
    for (const auto& [name, format] : kinds) {
        const bytes_t file = save(name, noise(9, 2, format));
        ASSERT_EQ(load(name, file).format(), format);
        for (size_t size = 0; size < file.size(); ++size)
            ASSERT_TRUE(load(name, std::span(file).first(size)).empty()) << narrow(name).c_str() << " cut to " << size;
    }
}

// All but the TGA claim terabytes. ASan ends a program that asks for so much.
TEST_F(Codecs, SizesThatTheDataCannotHoldAreRefused) {
    bytes_t png = save(L"a.png", noise(2, 2, rgba16)).with(16, {0, 15, 0, 0, 0, 15, 0, 0});
    const auto crc = static_cast<u32>(crc32(0, &png[12], 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<u8>(crc >> (24 - 8 * i));
    EXPECT_TRUE(load(L"a.png", png).empty());

    const bytes_t exr = save(L"a.exr", noise(2, 2, rgb16f));
    const size_t window_max = text_of(exr).find("dataWindow") + sizeof "dataWindow" + sizeof "box2i" + 12;
    EXPECT_TRUE(load(L"a.exr", exr.with(window_max, {0, 0, 0, 32, 0, 0, 1, 0})).empty());

    EXPECT_TRUE(load(L"a.bmp", save(L"a.bmp", noise(2, 2, rgb8)).with(18, {0, 0, 0, 64, 0, 0, 0, 64})).empty());
    EXPECT_TRUE(load(L"a.hdr", hdr_file("-Y 2000000000 +X 30000").zeros(64)).empty());
    EXPECT_TRUE(load(L"a.tga", tga_header(10, 65535, 65535, 32).zeros(64)).empty());
}

TEST_F(Codecs, ExtensionChoosesTheFormat) {
    const bytes_t jpeg = save(L"photo.JPG", noise(4, 4, rgb8));
    EXPECT_EQ(load(L"photo.Jpeg", jpeg).format(), rgb8);
    for (const wchar_t* name : {L"photo.jpegs", L"photo", L"photo.png"}) EXPECT_TRUE(load(name, jpeg).empty());
    EXPECT_FALSE(img_c().load(dir / L"missing.tif"));
}

TEST_F(Codecs, SignatureChoosesTheFormatInMemory) {
    for (const wchar_t* name : {L"a.png", L"a.tga", L"a.jpg"})
        EXPECT_EQ(img_c(save(name, noise(5, 3, rgb8))).width(), 5);
    EXPECT_FALSE(img_c(tga_header(3, 1, 1, 8).zeros(15)).empty());
    EXPECT_TRUE(img_c(tga_header(3, 1, 1, 8).zeros(14)).empty()) << "32 bytes";
    EXPECT_TRUE(img_c(bytes_t().text("\x89PNG").zeros(40)).empty());
}

TEST_F(Codecs, WritersRefuseBeforeCreatingTheFile) {
    const std::pair<const wchar_t*, img_c> cases[] = {
        {L"a.tga", img_c(1, 1, rg8)},   {L"wide.tga", img_c(65536, 1, r8)}, {L"a.bmp", img_c(1, 1, r16)},
        {L"a.png", img_c(1, 1, r16f)},  {L"a.jpg", img_c(1, 1, rgba8)},     {L"a.tif", img_c(1, 1, rgbe8)},
        {L"a.exr", img_c(1, 1, rgba8)}, {L"a.hdr", img_c(1, 1, rgba32f)},   {L"empty.png", img_c(0, 0, rgb8)},
        {L"a.gif", img_c(1, 1, rgb8)}};
    for (const auto& [name, image] : cases) {
        EXPECT_FALSE(image.save(dir / name, 90)) << narrow(name).c_str();
        EXPECT_FALSE(file_exists(dir / name)) << narrow(name).c_str();
    }
}

TEST_F(Codecs, JpegTravelsThroughAnInMemoryFile) {
    vfile_c file;
    EXPECT_FALSE(img_c(1, 1, rgba8).encode_jpeg(file, 85));
    EXPECT_THAT(file.data, IsEmpty());
    ASSERT_TRUE(image_of(r8, 1, {77}).encode_jpeg(file, 100));
    EXPECT_EQ(file.name, L"image.jpg");
    EXPECT_TRUE(file.text().starts_with("\xFF\xD8") && file.text().ends_with("\xFF\xD9"));

    img_c image;
    ASSERT_TRUE(image.decode_jpeg(file));
    EXPECT_THAT(components_of(image), ElementsAre(77));
}

TEST_F(Codecs, ExrChannelsFindTheirPlacesByName) {
    // Each channel holds its position in the list, counted from 10; an opaque alpha is 1.
    const std::pair<std::vector<const wchar_t*>, std::vector<float>> cases[] = {
        {{L"R", L"G", L"B", L"A"}, {10, 11, 12, 13}},
        {{L"R", L"G", L"B", L"Z"}, {10, 11, 12, 1}},
        {{L"R", L"G", L"B", L"alpha.A", L"Diffuse.R"}, {10, 11, 12, 13}},
        {{L"Y", L"A"}, {10, 11}},
        {{L"Y", L"Z"}, {10, 1}},
        {{L"R", L"main.A"}, {10, 11}},
        {{L"U", L"V"}, {10, 11}},
        {{L"depth.A"}, {10}},
        {{L"diffuse.R", L"diffuse.G", L"diffuse.B"}, {10, 11, 12}},
        {{L"ao.A", L"sun.R", L"sun.G", L"sun.B", L"sun.A"}, {11, 12, 13, 14}},
        {{L"n.X", L"n.Y", L"n.Z"}, {10, 11, 12}},
    };
    for (const auto& [names, expected] : cases) {
        gbuffer_c file;
        float value = 10;
        for (const wchar_t* name : names) file.add_plane(name, image_of<float>(r32f, 1, {value++}));
        img_c image;
        ASSERT_TRUE(file.write_exr(dir / L"a.exr") && image.load(dir / L"a.exr"));
        EXPECT_EQ(components_of<float>(image), expected) << narrow(names.back()).c_str();
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys
