#include "sys/ui/themed.h"

#include "sys/img/stock_icon.h"
#include "tests/support/themed_test.h"
#include "tests/support/ui_driver.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using namespace test;
using Themed = themed_test_c;

constexpr rgb8_c grey(u8 level) { return {level, level, level}; }

TEST_F(Themed, RoundedBoxSoftensItsCorners) {
    img_c canvas(8, 6, pixel_format::rgb8);
    draw_rounded_box(canvas, {1, 0, 8, 6}, grey(100), rgb8_c::red, rgb8_c::white, false);
    EXPECT_EQ(sketch(canvas, {{'o', grey(100)}, {'m', grey(177)}, {'r', rgb8_c::red}}),
              ".om###mo\n"
              ".m#rrr#m\n"
              ".#rrrrr#\n"
              ".#rrrrr#\n"
              ".m#rrr#m\n"
              ".om###mo");
}

TEST_F(Themed, ButtonFaceRanksDisabledOverCheckedOverHot) {
    const struct {
        bool disabled, checked, hot;
        rgb8_c face;
    } cases[] = {{false, false, false, grey(92)},
                 {false, false, true, grey(112)},
                 {false, true, true, {103, 141, 178}},
                 {true, true, true, grey(52)}};
    for (const auto& [disabled, checked, hot, face] : cases) {
        img_c canvas(20, 23, pixel_format::rgb8);
        draw_button_face(canvas, canvas.bounds(), disabled, checked, hot);
        EXPECT_EQ(color_of(canvas, 10, 11), face);
    }
}

TEST_F(Themed, VerticalTabIsTheHorizontalOneTurned) {
    img_c icon, wide(90, 20, pixel_format::rgb8), tall(20, 90, pixel_format::rgb8);
    get_stock_icon(icon, "SAVE");
    draw_tab(wide, wide.bounds(), L"A long title", false, false, &icon, false);
    draw_tab(tall, tall.bounds(), L"A long title", false, true, &icon, false);

    EXPECT_LT(count_pixels(wide, {26, 1, 84, 19}, grey(42)), 58 * 18 - 50) << "the title is drawn";
    EXPECT_EQ(count_pixels(wide, {85, 1, 89, 19}, grey(42)), 4 * 18) << "and cut short of the edge";
    for (int y = 1; y < 19; ++y) {
        for (int x = 1; x < 89; ++x) ASSERT_EQ(color_of(tall, y, 89 - x), color_of(wide, x, y)) << x << ", " << y;
    }
}

TEST_F(Themed, TabsKeepWithinTheirRectangleAndOpenAtTheirEdge) {
    img_c sheet(48 * 4, 48, pixel_format::rgb8);
    int column = 0;
    for (const bool vertical : {false, true}) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(testing::Message() << "vertical " << vertical << ", selected " << selected);
            const rect_t tab = vertical ? rect_t{4, 3, 24, 43} : rect_t{4, 3, 44, 23};
            img_c canvas(48, 48, pixel_format::rgb8);
            canvas.fill(rgb8_c::red);
            draw_tab(canvas, tab, L"Tab", selected, vertical, nullptr, false);
            sheet.blit_at(48 * column++, 0, canvas);

            EXPECT_EQ(count_pixels(canvas, canvas.bounds(), rgb8_c::red),
                      canvas.width() * canvas.height() - tab.width() * tab.height())
                << "nothing outside the tab";
            const rgb8_c edge = selected ? theme.colors[theme_color::background] : theme_highlight();
            const rect_t line =
                vertical ? rect_t{tab.x1 - 1, tab.y0, tab.x1, tab.y1} : rect_t{tab.x0, tab.y1 - 1, tab.x1, tab.y1};
            EXPECT_EQ(count_pixels(canvas, line, edge), line.width() * line.height()) << "the whole edge";
        }
    }
    save_screenshot(sheet, "themed_tabs");
}

TEST_F(Themed, GlyphsHaveTheirSizesAndCaptionOnesAreMasks) {
    img_c glyph, hot;
    make_theme_glyph(glyph, theme_glyph::splitter_h, false);
    EXPECT_EQ(glyph.bounds(), (rect_t{0, 0, 128, 8}));
    make_theme_glyph(glyph, theme_glyph::splitter_v, false);
    make_theme_glyph(glyph, theme_glyph{13}, false);
    EXPECT_EQ(glyph.bounds(), (rect_t{0, 0, 8, 128}));

    make_theme_glyph(glyph, theme_glyph::close, false);
    make_theme_glyph(hot, theme_glyph::close, true);
    EXPECT_EQ(glyph.row<rgba8_c>(0)[0].a, 0);
    EXPECT_GT(glyph.row<rgba8_c>(8)[8].a, 200);
    EXPECT_EQ(hot.row<rgba8_c>(0)[0].a, 255);
    EXPECT_LT(hot.row<rgba8_c>(8)[8].a, 55);

    theme_shutdown();
    make_theme_glyph(glyph, theme_glyph::close, false);
    EXPECT_TRUE(glyph.empty());
}

TEST_F(Themed, SmallGlyphsBlendAndAreClipped) {
    const auto plug = [](bool dimmed, bool hot) {
        img_c canvas(4, 4, pixel_format::rgb8);
        draw_glyph10(canvas, {0, -4}, dimmed, hot);
        EXPECT_EQ(color_of(canvas, 0, 2), rgb8_c::black);
        return color_of(canvas, 0, 0);
    };
    EXPECT_EQ(plug(false, true), grey(224));
    EXPECT_EQ(plug(false, false), grey(224 * 127 / 255));
    EXPECT_EQ(plug(true, true), grey(224 * 31 / 255));

    img_c canvas(5, 3, pixel_format::rgb8);
    draw_glyph11(canvas, {0, 0});
    EXPECT_EQ(sketch(canvas, {{'+', grey(32)}, {'w', grey(64)}}), "+++++\n+wwww\n+ww..");
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui
