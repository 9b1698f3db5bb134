#include "tests/support/sketch.h"
#include "tests/support/themed_test.h"
#include "tests/sys/img/pixels.h"

namespace quillmark::qmkit::sys {
namespace {

using namespace test;
using Blit = themed_test_c;

img_c white_image(int width, int height) {
    img_c image(width, height, pixel_format::rgb8);
    image.fill(rgb8_c::white);
    return image;
}

TEST_F(Blit, TintsAndBlendsButKeepsTheTargetsAlpha) {
    constexpr int no_alpha = -1;
    constexpr rgba8_c plain = rgba8_c::white, orange = rgba8_c::orange;
    const struct {
        int source_alpha;
        rgba8_c tint;
        u32 flags;
        rgb8_c expected;
    } cases[] = {
        {no_alpha, plain, 0, {200, 100, 50}},
        {no_alpha, {255, 255, 255, 128}, 0, {228, 178, 153}},
        {no_alpha, orange, 0, {200, 50, 0}},
        {no_alpha, {255, 128, 0, 128}, 0, {228, 153, 127}},
        {0, plain, 0, {255, 255, 255}},
        {255, orange, 0, {200, 50, 0}},
        {128, plain, 0, {228, 178, 153}},
        {128, {255, 255, 255, 128}, 0, {242, 217, 204}},
        {128, {255, 128, 0, 128}, 0, {242, 204, 191}},
        {255, orange, blit_flag::faded, {242, 217, 204}},
        {255, orange, blit_flag::faded | blit_flag::shadow, {127, 127, 127}},
        {255, orange, blit_flag::shadow | blit_flag::highlight, {249, 236, 230}},
        {255, orange, blit_flag::highlight | blit_flag::strong, {214, 139, 101}},
    };
    for (const auto& c : cases) {
        img_c source = image_of(pixel_format::rgba8, 1, {200, 100, 50, static_cast<u8>(c.source_alpha)});
        if (c.source_alpha == no_alpha) source.convert(pixel_format::rgb8);
        img_c target = image_of(pixel_format::rgba8, 2, {255, 255, 255, 7, 255, 255, 255, 9});
        target.blit_scaled_tinted(0, 0, 2, 1, source, c.tint, c.flags);
        EXPECT_EQ(target.row<rgba8_c>(0)[0], with_alpha(c.expected, 7)) << "case " << &c - cases;
        EXPECT_EQ(target.row<rgba8_c>(0)[1], with_alpha(c.expected, 9)) << "case " << &c - cases;
    }
}

TEST_F(Blit, AveragesAreasWhenScaling) {
    img_c checker = image_of(pixel_format::r8, 2, {0, 255, 255, 0});
    img_c ramp = image_of(pixel_format::r8, 4, {255, 0, 90, 180});
    checker.convert(pixel_format::rgb8);
    ramp.convert(pixel_format::rgb8);
    img_c target(3, 1, pixel_format::rgb8);
    target.blit_scaled(0, 0, 1, 1, checker);
    target.blit_scaled_rect(1, 0, 2, 1, ramp, {1, 0, 4, 1});
    EXPECT_TRUE(same_picture(target, image_of(pixel_format::rgb8, 3, {127, 127, 127, 30, 30, 30, 150, 150, 150})));
}

TEST_F(Blit, FitsAndCentres) {
    const struct {
        point_t source;
        u32 flags;
        rect_t expected;
    } cases[] = {
        {{200, 100}, 0, {30, 30, 80, 80}},
        {{200, 100}, blit_flag::fit, {30, 30, 80, 55}},
        {{100, 200}, blit_flag::fit | blit_flag::center_x, {18, 30, 43, 80}},
        {{200, 100}, blit_flag::fit | blit_flag::center, {5, 18, 55, 43}},
        {{20, 10}, blit_flag::fit, {30, 30, 50, 40}},
        {{1000, 1}, blit_flag::fit, {}},
    };
    for (const auto& c : cases) {
        img_c target(90, 90, pixel_format::rgb8);
        target.blit_scaled(30, 30, 50, 50, white_image(c.source.x, c.source.y), c.flags);
        EXPECT_EQ(ink_bounds(target), c.expected) << "case " << &c - cases;
    }
}

TEST_F(Blit, ClampsThePartButNotItsBox) {
    img_c target(20, 20, pixel_format::rgb8);
    target.blit_tinted_rect(1, 1, white_image(8, 8), rgb8_c::red, {-10, -10, 5, 5});
    EXPECT_EQ(ink_bounds(target), (rect_t{1, 1, 16, 16}));
}

TEST_F(Blit, SparesOtherFormats) {
    img_c target(1, 1, pixel_format::rgb8), deep(1, 1, pixel_format::rgb16);
    target.blit_at(0, 0, image_of(pixel_format::r8, 1, {255}));
    deep.blit_at(0, 0, white_image(1, 1));
    EXPECT_EQ(target.bytes()[0] + deep.bytes()[0], 0);
}

TEST_F(Blit, ClippedEqualsCropped) {
    img_c source(13, 11, pixel_format::rgba8);
    for (u8 value = 0; u8 & byte : source.bytes()) byte = value += 37;
    for (const point_t size : {point_t{13, 11}, {9, 7}, {29, 23}}) {
        img_c whole(24, 20, pixel_format::rgb8), clipped = whole;
        clipped.set_clip({4, 3, 10, 7});
        for (img_c* target : {&whole, &clipped}) target->blit_scaled(2, 1, size.x, size.y, source);
        EXPECT_EQ(ink_bounds(clipped), clipped.clip());
        EXPECT_TRUE(same_picture(clipped, cropped(whole, clipped.clip())));
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys
