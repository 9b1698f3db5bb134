#include <gtest/gtest.h>

#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/corpbutton.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;

img_c one_pixel(pixel_format format, std::initializer_list<u8> bytes) {
    img_c image(1, 1, format);
    std::ranges::copy(bytes, image.pixels());
    return image;
}

TEST(Bitmap, FlattensWhatItTakesAndIgnoresTheRest) {
    bitmap_c bitmap;
    bitmap.background = {237, 237, 237};
    const std::pair<img_c, rgb8_c> cases[] = {
        {one_pixel(pixel_format::r8, {9}), {9, 9, 9}},
        {one_pixel(pixel_format::rgb8, {1, 2, 3}), {1, 2, 3}},
        {one_pixel(pixel_format::rgba8, {255, 0, 0, 128}), {246, 119, 119}},
        {one_pixel(pixel_format::rgb32f, {}), {246, 119, 119}},
    };
    for (const auto& [source, color] : cases) {
        bitmap.set_image(source);
        EXPECT_EQ(color_of(bitmap.image(), 0, 0), color);
    }
    bitmap.clear_image();
    EXPECT_EQ(bitmap.get_content_size(), point_t{});
}

TEST(Bitmap, CentresItsPictureAndShowsEveryChangeAtOnce) {
    ui_driver_c driver;
    wnd_c window;
    driver.open(window, {200, 100});
    auto& bitmap = window.make_child<bitmap_c>();
    bitmap.background = rgb8_c::black;
    bitmap.create_child(window);
    driver.place(bitmap, {0, 0, 60, 40});

    img_c picture(100, 20, pixel_format::rgb8);
    picture.fill_rect({30, 0, 100, 20}, rgb8_c::white);
    bitmap.set_image(picture);
    EXPECT_EQ(ink_bounds(driver.capture(bitmap)), (rect_t{10, 10, 60, 30}));
    bitmap.enable(false);
    EXPECT_NE(driver.pixel(bitmap, {30, 20}), rgb8_c::white);
    bitmap.clear_image();
    EXPECT_TRUE(ink_bounds(driver.capture(bitmap)).empty());
}

TEST(LogoButton, InksTheMiddleInTheColoursOfItsStyle) {
    ui_driver_c driver;
    wnd_c window;
    driver.open(window, {200, 100});
    constexpr rgb8_c red{181, 32, 2};
    const struct {
        u32 style, frame_word;
        rgb8_c paper, ink;
    } cases[] = {{1, 0x10003, red, rgb8_c::white}, {2, 0x10000, {52, 52, 52}, red}};

    for (const auto& [style, frame_word, paper, ink] : cases) {
        corpbutton_c logo;
        logo.create_child(window, style);
        EXPECT_EQ(logo.frame_word(), frame_word);
        EXPECT_EQ(logo.get_content_size(), (point_t{100, 16}));

        driver.place(logo, {0, 0, 140, 36});
        const img_c shown = driver.capture(logo);
        const rect_t middle{20, 10, 120, 26};
        EXPECT_GT(count_pixels(shown, middle, ink), 100);
        EXPECT_EQ(count_pixels(shown, shown.bounds().inset(1), paper) - count_pixels(shown, middle, paper),
                  138 * 34 - 100 * 16);
    }
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
