#include "sys/img/theme.h"

#include "sys/img/stock_icon.h"
#include "tests/support/sketch.h"
#include "tests/support/themed_test.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using Theme = themed_test_c;
using StockIcons = themed_test_c;

TEST_F(Theme, IsDarkUnlessFirstBuiltForTheLightProduct) {
    theme_init(L"Ker3");
    EXPECT_FALSE(theme.light);
    EXPECT_EQ(theme_shade(), (rgb8_c{26, 26, 26}));
    EXPECT_EQ(theme_highlight(), (rgb8_c{77, 77, 77}));

    for (const wchar_t* code : {L"ker3", L"Ker", L"Ker33", L"Ker3"}) {
        theme_shutdown();
        theme_init(code);
        EXPECT_EQ(theme.light, code == std::wstring_view(L"Ker3"));
    }
    EXPECT_EQ(theme.colors_rgba[theme_color::accent], (rgba8_c{66, 127, 237, 255}));
    EXPECT_EQ(theme_highlight(theme.colors[theme_color::caption]), (rgb8_c{218, 218, 218}));
}

TEST_F(Theme, ShutdownFreesFontsAndStripsAndKeepsColours) {
    theme_shutdown();
    EXPECT_FALSE(theme.ready || theme.fonts.font_ui || theme.fonts.font_small_unicode || theme.strips.tool_buttons);
    EXPECT_EQ(theme.colors[theme_color::background], (rgb8_c{52, 52, 52}));
}

TEST_F(Theme, StripsCarryTheirShapeInAlpha) {
    EXPECT_EQ(theme.strips.tool_buttons->bounds(), (rect_t{0, 0, 80, 16}));
    EXPECT_EQ(theme.strips.caption_buttons->bounds(), (rect_t{0, 0, 80, 16}));

    img_c triangle(8, 128, pixel_format::rgb8);
    triangle.fill(rgb8_c::blue);
    triangle.blit_tinted_rect(0, 0, *theme.strips.splitter_strip, rgb8_c::red, {8, 0, 16, 128});
    EXPECT_EQ(color_of(triangle, 1, 50), rgb8_c::blue);
    EXPECT_EQ(color_of(triangle, 1, 51), rgb8_c::red);
    EXPECT_EQ(color_of(triangle, 1, 61), rgb8_c::red);
    EXPECT_EQ(color_of(triangle, 1, 62), rgb8_c::blue);
}

TEST_F(StockIcons, AreFoundInAnyCase) {
    const std::pair<const char*, u32> cases[] = {{"save", 2}, {"SAVE_AS", 96}, {"Bullseye", 64}, {"CONFIG", 31},
                                                 {"75", 255}, {"SAVE ", 0},    {"", 0}};
    for (const auto& [name, cell] : cases) EXPECT_EQ(find_stock_icon(name), cell) << name;
}

TEST_F(StockIcons, TintReplacesTheColourAndKeepsTheShape) {
    xvector_c<img_c> list(3);
    ASSERT_EQ(get_stock_icon_into(list, "CHECK_HI"), 3u);
    img_c plain;
    get_stock_icon(plain, "CHECK_HI", false);
    ASSERT_EQ(plain.bounds(), (rect_t{0, 0, 32, 32}));

    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const rgba8_c pixel = plain.row<rgba8_c>(y)[x];
            ASSERT_GT(pixel.g, pixel.r);
            ASSERT_EQ(list[3].row<rgba8_c>(y)[x], (rgba8_c{224, 224, 224, pixel.a}));
            opaque += pixel.a == 255;
        }
    }
    EXPECT_TRUE(opaque > 100 && opaque < 500) << opaque;
}

TEST(Sprites, AreCutRowByRowOrNotAtAll) {
    img_c sheet(7, 4, pixel_format::rgb8), cell;
    sheet.draw_hline(3, 2, 6, rgb8_c::white);
    cut_sprite(cell, 4, 2, 2, sheet);
    EXPECT_EQ(sketch(cell), ".#\n..");

    const u8 garbage[40] = {};
    cut_sprite(cell, 6, 2, 2, sheet);
    cut_sprite(cell, 0, 0, 2, sheet);
    cut_sprite(cell, 0, 8, 2, sheet);
    cut_sprite(cell, 0, 2, 2, garbage);
    EXPECT_EQ(sketch(cell), ".#\n..");
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
