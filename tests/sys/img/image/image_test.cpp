#include "sys/img/image.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "tests/sys/img/pixels.h"

namespace quillmark::qmkit::sys {
namespace {

using enum pixel_format;
using test::components_of;
using test::image_of;
using testing::Each;
using testing::ElementsAre;

template <class To, class From = u8>
std::vector<To> converted(pixel_format from, const std::vector<From>& pixel, pixel_format to) {
    img_c image = image_of(from, 1, pixel);
    EXPECT_TRUE(image.convert(to));
    EXPECT_EQ(image.format(), to);
    return components_of<To>(image);
}

TEST(Image, SizeCountsZeroLayersAsSixAndBlocksAsPixels) {
    const img_c cube(16, 8, rgb8, 0);
    EXPECT_EQ(cube.bytes().size(), 2304u);
    EXPECT_THAT(components_of(cube), Each(0));
    EXPECT_EQ(cube.clip(), (rect_t{0, 0, 16, 8}));

    img_c blocks(4, 4, dxt1);
    EXPECT_EQ(blocks.bytes().size(), 128u);
    blocks.pixels()[5] = 7;
    blocks.clear_pixels();
    EXPECT_EQ(blocks.pixels()[5], 7);
}

TEST(Image, FormatTableAnswersEveryId) {
    EXPECT_STREQ(img_c::format_name(none), "NONE");
    EXPECT_STREQ(img_c::format_name(rgb10a2), "RGB10A2");
    EXPECT_STREQ(img_c::format_name(ati2n), "ATI2N");
    for (const u32 id : {18u, 19u, 23u, 24u, 30u, ~0u}) EXPECT_EQ(img_c::format_name(pixel_format{id}), nullptr);
    for (u32 id = 1; id <= 16; ++id) {
        const pixel_format format{id};
        EXPECT_EQ(make_format(component_of(format), img_c::channel_count(format)), format);
        EXPECT_EQ(img_c::channel_count(format) * img_c::bytes_per_component(format), img_c::bytes_per_pixel(format));
    }
    EXPECT_EQ(img_c::bytes_per_pixel(pixel_format{30}), 0);
}

TEST(Image, ImpossibleSizesAreRefused) {
    img_c image = image_of(r8, 1, {9});
    EXPECT_FALSE(image.try_create(-1, 4, rgb8));
    EXPECT_FALSE(image.try_create(4, 4, pixel_format{30}));
    EXPECT_FALSE(image.try_create(INT_MAX, INT_MAX, rgba32f));
    EXPECT_THAT(components_of(image), ElementsAre(9));

    EXPECT_EQ(image.create(4, -1, rgb8), nullptr);
    EXPECT_EQ(image.width(), 0);
    EXPECT_THROW(image.create(INT_MAX, INT_MAX, rgba32f), std::bad_alloc);
}

TEST(Image, CopiesAreIndependentAndBuffersAreAdopted) {
    img::buffer_c buffer(6, true);
    const u8* block = buffer.bytes().data();
    img_c original(2, 1, rgb8, 1, std::move(buffer));
    EXPECT_EQ(original.pixels(), block);
    EXPECT_TRUE(img_c(2, 1, rgb8, 1, img::buffer_c(5, true)).empty());

    original.pixels()[0] = 1;
    img_c copy = original;
    copy.pixels()[1] = 2;
    copy.assign(copy);
    EXPECT_THAT(components_of(original), ElementsAre(1, 0, 0, 0, 0, 0));
    EXPECT_THAT(components_of(copy), ElementsAre(1, 2, 0, 0, 0, 0));
}

TEST(Convert, EightBitsSurviveEveryWiderFormatInAllLayers) {
    img_c ramp(50, 1, rgb8, 0);
    for (size_t i = 0; i < ramp.bytes().size(); ++i) ramp.pixels()[i] = static_cast<u8>(i);
    for (const pixel_format wide : {rgba8, rgb16, rgba16f, rgb32f}) {
        img_c image = ramp;
        ASSERT_TRUE(image.convert(wide) && image.convert(rgb8));
        EXPECT_EQ(components_of(image), components_of(ramp));
    }
    for (int v = 0; v < 256; ++v) ASSERT_THAT(converted<u16>(r8, {static_cast<u8>(v)}, r16), ElementsAre(257 * v));
}

TEST(Convert, FillsMissingChannelsAndClamps) {
    EXPECT_THAT(converted<u8>(r8, {200}, rgba8), ElementsAre(200, 200, 200, 255));
    EXPECT_THAT(converted<u8>(rg8, {10, 20}, rgba8), ElementsAre(10, 20, 0, 255));
    EXPECT_THAT(converted<u8>(rgb8, {0, 200, 0}, r8), ElementsAre(118));
    EXPECT_THAT((converted<u16, float>(rgba32f, {-1, 0.5f, INFINITY, NAN}, rgba16)), ElementsAre(0, 32768, 65535, 0));
    EXPECT_THAT((converted<u32, float>(rgb32f, {1, 0, 0.5f}, rgb10a2)), ElementsAre(1023u << 22 | 512 << 2 | 3));
}

TEST(Convert, SharedExponentFormatsClampWhatTheyCannotHold) {
    const struct {
        std::vector<float> color;
        std::vector<u8> rgbe;
        u32 rgb9e5;
    } cases[] = {
        {{1, 0.5f, 0.25f}, {128, 64, 32, 129}, 256 | 128 << 9 | 64 << 18 | 16u << 27},
        {{-4, 1, NAN}, {0, 128, 0, 129}, 256 << 9 | 16u << 27},
        {{1e-33f, 0, -1}, {0, 0, 0, 0}, 0},
        {{0x1p20f, 0x1p13f, 0}, {128, 1, 0, 149}, 511 | 64 << 9 | 31u << 27},
        {{INFINITY, 3e38f, 0}, {255, 255, 0, 255}, 511 | 511 << 9 | 31u << 27},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converted<u8>(rgb32f, c.color, rgbe8), c.rgbe);
        EXPECT_THAT(converted<u32>(rgb32f, c.color, rgb9e5), ElementsAre(c.rgb9e5));
    }
    EXPECT_THAT(converted<float>(rgbe8, {128, 64, 32, 129}, rgba32f), ElementsAre(1, 0.5f, 0.25f, 1));
    EXPECT_THAT(converted<float>(rgbe8, {128, 64, 32, 0}, rgb32f), Each(0));
}

TEST(Convert, UnsupportedPairsLeaveTheImageAlone) {
    for (const auto& [from, to] : {std::pair{rgbe8, rgb8}, {rgb565, rgb8}, {rgb8, dxt1}, {rgb8, pixel_format{99}}}) {
        img_c image(2, 2, from);
        EXPECT_FALSE(image.convert(to));
        EXPECT_EQ(image.format(), from);
    }
    img_c nothing;
    EXPECT_TRUE(nothing.convert(rgb8));
    EXPECT_EQ(nothing.format(), rgb8);
}

TEST(Transform, SwapsFlipsAndMasks) {
    img_c wide = image_of<u16>(rgba16, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_TRUE(wide.swap_channels(0, 2));
    EXPECT_FALSE(wide.swap_channels(0, 4));
    EXPECT_FALSE(wide.swap_channels(-1, 0));
    wide.flip_vertical();
    EXPECT_THAT(components_of<u16>(wide), testing::ElementsAreArray({11, 10, 9, 12, 7, 6, 5, 8, 3, 2, 1, 4}));
    EXPECT_FALSE(img_c(1, 1, rgbe8).swap_channels(0, 2));

    img_c green = image_of(rgb8, 1, {0, 255, 0});
    green.to_alpha_mask();
    EXPECT_THAT(components_of(green), ElementsAre(255, 255, 255, 127));
}

TEST(Transform, ResizingTakesTruncatedAreaMeans) {
    img_c image = image_of(r8, 3, {0, 90, 31, 0, 90, 31});
    EXPECT_FALSE(image.resize(3, 2));
    EXPECT_FALSE(image.resize(0, 2));
    EXPECT_FALSE(image.resize(2, -2));
    ASSERT_TRUE(image.resize(2, 1));
    EXPECT_THAT(components_of(image), ElementsAre(30, 50));
    ASSERT_TRUE(image.resize(4, 1));
    EXPECT_THAT(components_of(image), ElementsAre(30, 30, 50, 50));
    EXPECT_FALSE(img_c(2, 2, r16).resize(1, 1));
}

TEST(Transform, HalvingAveragesTheSamplesThatExist) {
    img_c image = image_of(r8, 3, {1, 2, 10, 3, 5, 21, 40, 51, 99});
    ASSERT_TRUE(image.halve(1));
    EXPECT_THAT(components_of(image), ElementsAre(2, 15, 45, 99));
    EXPECT_FALSE(image.halve(5));
    EXPECT_THAT(components_of(image), ElementsAre(40));
}

}  // namespace
}  // namespace quillmark::qmkit::sys
