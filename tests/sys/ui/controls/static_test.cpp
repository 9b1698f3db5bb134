#include "sys/ui/controls/static.h"

#include "sys/img/theme.h"
#include "tests/support/sketch.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;

class Static : public testing::Test {
protected:
    Static() { driver.open(window, {200, 100}); }

    static_c& make(std::wstring_view style_text, std::wstring_view text) {
        window.destroy_children();
        auto& label = window.make_child<static_c>();
        const auto [style, frame_word] = label.parse_style(style_text);
        label.create(window, {}, style, frame_word, {.text = text});
        return label;
    }

    /// What it paints onto black.
    static img_c painted(static_c& label, point_t size) {
        img_c canvas(size.x, size.y, pixel_format::rgb8);
        label.paint(canvas, canvas.bounds(), {});
        return canvas;
    }

    img_c painted(std::wstring_view style_text, std::wstring_view text, point_t size = {100, 20}) {
        return painted(make(style_text, text), size);
    }

    ui_driver_c driver;
    wnd_c window;
};

TEST_F(Static, AsksForTheSizeOfWhatItShows) {
    const point_t text = img_c::measure_text(L"ABC");
    const std::pair<const wchar_t*, point_t> cases[] = {
        {L"", text},
        {L"border", text + point_t{6, 6}},
        {L"small", img_c::measure_text(L"ABC", text_flag::font_small)},
        {L"vertical", {text.y, text.x}},
        {L"hline vline", {0, 2}},
        {L"vline", {2, 0}},
        {L"hline grip", {3, 3}},
    };
    for (const auto& [style, size] : cases) EXPECT_EQ(make(style, L"ABC").get_content_size(), size) << style;
}

TEST_F(Static, AlignsItsTextAndLines) {
    const rect_t left = ink_bounds(painted(L"", L"ABC"));
    const i32 width = img_c::measure_text(L"ABC").x;
    EXPECT_EQ(ink_bounds(painted(L"right border", L"ABC")), left.moved({97 - width, 0}));
    EXPECT_EQ(ink_bounds(painted(L"center", L"ABC")), left.moved({50 - width / 2, 0}));
    EXPECT_EQ(ink_bounds(painted(L"border", L"ABC")), left.moved({3, 0}));
    EXPECT_EQ(ink_bounds(painted(L"hline", L"ABC", {100, 8})), (rect_t{0, 3, 100, 5}));
    EXPECT_EQ(ink_bounds(painted(L"vline", L"ABC", {8, 20})), (rect_t{3, 0, 5, 20}));
    EXPECT_EQ(count_pixels(painted(L"title", L"ABC"), {0, 9, 100, 10}, theme_shade()), 13 + 100 - (18 + width));
}

TEST_F(Static, ShortensALongText) {
    const point_t size{img_c::measure_text(L"Exp...").x, 20};
    EXPECT_TRUE(same_picture(painted(L"", L"Exposure value", size), painted(L"", L"Exp...", size)));
}

TEST_F(Static, VerticalTextReadsUpward) {
    const img_c level = painted(L"", L"ABC", {60, 16}), upright = painted(L"vertical", L"ABC", {16, 60});
    for (i32 y = 0; y < 16; ++y) {
        for (i32 x = 0; x < 60; ++x) ASSERT_EQ(color_of(upright, y, 59 - x), color_of(level, x, y));
    }
}

TEST_F(Static, GrayedLooksDisabled) {
    static_c& label = make(L"edit", L"ABC");
    const img_c enabled = painted(label, {100, 20});
    label.enable(false);
    const img_c disabled = painted(label, {100, 20});
    EXPECT_EQ(color_of(enabled, 90, 2), (rgb8_c{42, 42, 42}));
    EXPECT_FALSE(same_picture(disabled, enabled));
    EXPECT_TRUE(same_picture(disabled, painted(L"edit grayed", L"ABC")));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
