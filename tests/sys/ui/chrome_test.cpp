#include <windows.h>

#include "sys/img/stock_icon.h"
#include "sys/ui/os.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;

spot_t caption_box(const wnd_c& window, i32 cell) {
    return spot_t::local(window, {window.get_rect().width() - 21 * cell - 10, 10});
}

/// How many pixels of the area are close to black.
int ink(const img_c& image, const rect_t& area) {
    int count = 0;
    for (i32 y = area.y0; y < area.y1; ++y) {
        for (i32 x = area.x0; x < area.x1; ++x) count += pixel_at(image, {x, y}).g < 100;
    }
    return count;
}

TEST(Chrome, EachWindowStyleHasItsWordAndItsInsets) {
    const struct {
        u32 word, value;
        point_t chrome;
    } styles[] = {
        {frame::borderless, 0x40000, {0, 0}},    {frame::tool, 0x200101, {2, 19}},
        {frame::childtool, 0x40021101, {2, 40}}, {frame::fixed, 0x101101, {2, 23}},
        {frame::resizable, 0x87501, {2, 23}},    {frame::appframe, 0x87D01, {2, 23}},
        {frame::appframe_ex, 0x87F01, {2, 40}},
    };
    ui_driver_c driver;
    wnd_c window;
    for (const auto& [word, value, chrome] : styles) {
        EXPECT_EQ(word, value);
        ASSERT_TRUE(window.create_child_window(nullptr, nullptr, L"", {120, 80}, word));
        EXPECT_EQ(window.get_client_rect().size(), (point_t{120, 80}));
        EXPECT_EQ(os_client_size(window.hwnd()), (point_t{120, 80} + chrome));
        window.close(close_mode::destroy);
    }
}

TEST(Chrome, AnOddWidthWindowLooksRightInBothPalettes) {
    for (const bool light : {false, true}) {
        ui_driver_c driver(light ? L"Ker3" : nullptr);
        wnd_c window;
        img_c icon;
        get_stock_icon(icon, "CAMERA");
        window.set_icon(icon);
        driver.open(window, {301, 120}, frame::appframe_ex,
                    L"Tone mapping \u2013 \u041F\u0440\u0438\u0432\u0435\u0442");

        auto row = make_owned<layout::hlist_c>();
        row->set_margins({8, 8});
        probe_c& red = add_probe(window, *row, {.fixed = {60, 0}, .max = {0, 40}}, rgb8_c::red);
        probe_c& blue = add_probe(window, *row, {.fixed = {60, 0}, .margin = {4, 0}}, rgb8_c::blue);
        window.add_border(red, &blue);
        window.set_layout(std::move(row));
        driver.drag(spot_t::local(window, {298, 155}), spot_t::local(window, {298 + 40, 155 + 21}));
        ASSERT_TRUE(driver.wait_for([&] { return window.get_rect().size() == point_t{343, 181}; }));

        const img_c picture = driver.capture(window);
        save_screenshot(picture, light ? "chrome-light" : "chrome-dark");
        EXPECT_EQ(driver.pixel(red, {5, 5}), rgb8_c::red);
        EXPECT_EQ(driver.pixel(blue, {5, 5}), rgb8_c::blue);
        EXPECT_EQ(pixel_at(picture, {7, 60}), theme.colors[theme_color::field]) << "the border box";

        const rect_t spare{140, 22, 342, 163};
        EXPECT_EQ(count_pixels(picture, spare, theme.colors[theme_color::background]), spare.width() * spare.height());
        EXPECT_EQ(count_pixels(picture, {342, 0, 343, 181}, theme.colors[theme_color::frame]), 181);
        for (const i32 cell : {0, 1, 2}) {
            EXPECT_THAT(ink(picture, rect_t::at({324 - 21 * cell, 2}, {16, 16})),
                        testing::AllOf(testing::Gt(8), testing::Lt(100)))
                << "box " << cell << " is a glyph, neither blank nor a block";
        }
        EXPECT_GT(ink(picture, {70, 2, 150, 19}), 40) << "Latin";
        EXPECT_GT(ink(picture, {175, 2, 215, 19}), 20) << "Cyrillic";
    }
}

TEST(Chrome, CaptionMovesAndGripSizesDownToTheMinimum) {
    ui_driver_c driver;
    probe_c window(rgb8_c::grey, {100, 50});
    driver.open(window, {200, 150}, frame::resizable);
    const probe_c& cover = add_probe(driver, window, {0, 0, 200, 150});
    const rect_t before = window.get_rect();

    driver.drag(spot_t::local(window, {60, 10}), spot_t::local(window, {20, 90}));
    EXPECT_TRUE(driver.wait_for([&] { return window.get_rect() == before.moved({-40, 80}); }));

    driver.drag({cover, {195, 145}}, {cover, {5, 5}});
    EXPECT_TRUE(driver.wait_for([&] { return window.get_rect().size() == point_t{102, 73}; }));
}

TEST(Chrome, LosingTheCaptureEndsADragWhereItStands) {
    ui_driver_c driver;
    probe_c window(rgb8_c::grey, {100, 1000});
    driver.open(window, {200, 150}, frame::resizable | frame::lock_scroll_v);
    const auto state = [&] { return std::pair{window.get_rect(), window.client_to_content({})}; };
    const point_t size = window.get_rect().size();

    const std::pair<const char*, point_t> handles[] = {
        {"caption", {60, 10}}, {"thumb", {size.x - 6, 28}}, {"grip", size - point_t{4, 4}}};
    for (const auto& [name, handle] : handles) {
        SCOPED_TRACE(name);
        const auto before = state();
        driver.press(spot_t::local(window, handle));
        driver.glide(spot_t::local(window, handle + point_t{20, 20}));
        const auto dropped = state();
        EXPECT_NE(dropped, before);

        os_release_capture();
        driver.glide(spot_t::local(window, {100, 100}));
        EXPECT_FALSE(window.button_held());
        driver.release();
        EXPECT_EQ(state(), dropped);
    }
    driver.wheel(window, 8);
    EXPECT_EQ(window.client_to_content({}), point_t{}) << "a thumb that is still held ignores the wheel";
}

TEST(Chrome, BoxesLightUpAndActOnlyWhenReleasedInside) {
    ui_driver_c driver;
    wnd_c window;
    driver.open(window, {200, 150}, frame::resizable);
    const rect_t restored = window.get_rect(), close_box{183, 2, 199, 18};

    driver.move(caption_box(window, 0));
    EXPECT_GT(ink(driver.capture(window), close_box), 150);
    driver.drag(caption_box(window, 0), window);
    ASSERT_TRUE(window.hwnd());
    EXPECT_LT(ink(driver.capture(window), close_box), 100);

    driver.click(caption_box(window, 1));
    ASSERT_TRUE(driver.wait_for([&] { return window.get_rect() == os_work_area(); }));
    driver.drag(spot_t::local(window, {60, 10}), spot_t::local(window, {100, 50}));
    EXPECT_EQ(window.get_rect(), os_work_area());
    driver.click(caption_box(window, 1));
    ASSERT_TRUE(driver.wait_for([&] { return window.get_rect() == restored; }));

    // The window manager answers the restore in its own time, and an answer that takes the focus in the middle of a
    // click ends the press; only a click that the window keeps to the end has to close it.
    EXPECT_TRUE(driver.wait_for([&] {
        return !window.hwnd() || (driver.click(caption_box(window, 0)), !window.hwnd());
    })) << "waited for the close box to close the window";
    EXPECT_EQ(window.modal_result(), dialog_result::cancel);
}

TEST(Chrome, MinimizeBoxMinimizes) {
    ui_driver_c driver;
    wnd_c window;
    driver.open(window, {200, 150}, frame::resizable);
    driver.click(caption_box(window, 2));
    EXPECT_TRUE(driver.wait_for([&] { return IsIconic(window.hwnd()); }));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
