#include <algorithm>
#include <climits>
#include <limits>

#include "tests/support/sketch.h"
#include "tests/support/themed_test.h"

namespace quillmark::qmkit::sys {
namespace {

using namespace test;
using Shapes = themed_test_c;

constexpr rgb8_c white = rgb8_c::white;

constexpr rgb8_c grey(u8 level) { return {level, level, level}; }

// The accent, the shade and highlight of the dark theme's background, and those of grey.
const legend_t legend = {{'a', {103, 141, 178}}, {'s', grey(26)},  {'h', grey(77)},   {'S', grey(64)},
                         {'H', grey(143)},       {'+', grey(128)}, {'r', rgb8_c::red}};

struct shape_t {
    void (*draw)(img_c&);
    std::string picture;

    img_c canvas(pixel_format format = pixel_format::rgb8) const {
        const int rows = static_cast<int>(std::ranges::count(picture, '\n')) + 1;
        return {static_cast<int>(picture.size() + 1) / rows - 1, rows, format};
    }
};

const shape_t shapes[] = {
    {[](img_c& i) { i.fill_rect(1, 1, 2, 2, white), i.fill_rect(0, 0, 0, 5, white); }, "...\n.#.\n..."},
    {[](img_c& i) {
         i.fill_rect({INT_MIN, 1, INT_MAX, 9}, rgb8_c::red);
     },
     "...\nrrr\nrrr"},
    {[](img_c& i) { i.fill_checker(white, rgb8_c::red, 2), i.fill_checker(white, white, 0); }, "rr##r\nrr##r\n##rr#"},
    {[](img_c& i) { i.draw_hline(5, 0, 2, white), i.draw_hline(3, 1, 3, white); }, "..####.\n...#..."},
    {[](img_c& i) { i.draw_vline(1, INT_MAX, 1, white); }, "...\n.#.\n.#."},
    {[](img_c& i) {
         i.draw_frame({0, 0, 5, 5}, white, 2);
     },
     "#####\n#####\n##.##\n#####\n#####"},
    {[](img_c& i) {
         i.draw_frame({1, 0, 4, 3}, white, INT_MAX);
     },
     ".###.\n.###.\n.###.\n....."},
    {[](img_c& i) {
         i.draw_circle({0, 1}, 0, white), i.draw_circle({3, 1}, 1, white);
     },
     "...#.\n#.###\n...#."},
    {[](img_c& i) {
         i.draw_circle({3, 3}, 3, white);
     },
     "..###..\n.#####.\n#######\n#######\n#######\n.#####.\n..###.."},
    {[](img_c& i) {
         i.draw_circle({0, 0}, 5, white);
     },
     "######.\n######.\n######.\n#####..\n####...\n###....\n......."},
    {[](img_c& i) {
         i.draw_circle({2, 2}, -2, white);
     },
     "..#..\n.....\n#####\n.....\n..#.."},
    {[](img_c& i) {
         i.draw_dotted_frame({0, 0, 6, 4});
     },
     ".a.a.a\na....a\n......\naa.a.a"},
    {[](img_c& i) {
         i.draw_dotted_frame({0, -1, 6, 5}, 1);
     },
     ".a.a..\n.a..a.\n......\n.a.aa."},
    {[](img_c& i) {
         i.draw_bevel_frame({0, 0, 4, 3}), i.draw_bevel_frame({5, 0, 6, 3});
     },
     "sssh.h\ns..h.h\nshhh.h"},
    {[](img_c& i) {
         i.draw_bevel_frame_inverse({0, 0, 4, 4}, 2);
     },
     "hhhs\nhhss\nhhss\nhsss"},
    {[](img_c& i) { i.draw_etched_hline(4, 1, 1); }, "......\n.ssss.\n.hhhh."},
    {[](img_c& i) { i.draw_etched_vline(1, 0, 1); }, ".sh\n.sh\n..."},
    {[](img_c& i) {
         i.draw_grip_rect({0, 0, 7, 3});
     },
     ".s..s..\ns.hs.h.\n.h..h.."},
    {[](img_c& i) {
         i.draw_grip_rect({0, 0, 8, 3}), i.draw_grip_rect({0, 0, 2, 9});
     },
     "..s..s..\n.s.hs.h.\n..h..h.."},
    {[](img_c& i) { i.draw_grip(1, 0, 1, 2, rgb8_c::grey); }, "..S.\n.S.H\n..H.\n..S.\n.S.H"},
    {[](img_c& i) { i.draw_arrow(1, 2, 2, arrow_direction::right, white); }, ".+..\n.#+.\n.##.\n.#+.\n.+.."},
    {[](img_c& i) { i.draw_arrow(2, 2, 2, arrow_direction::left, white); }, "..+.\n.+#.\n.##.\n.+#.\n..+."},
    {[](img_c& i) { i.draw_arrow(2, 1, 2, arrow_direction::up, white); }, ".+#+.\n+###+\n....."},
    {[](img_c& i) { i.draw_arrow(2, 1, 2, arrow_direction::down, white); }, ".....\n+###+\n.+#+."},
};

TEST_F(Shapes, SetTheirPixels) {
    for (const shape_t& shape : shapes) {
        img_c image = shape.canvas();
        shape.draw(image);
        EXPECT_EQ(sketch(image, legend), shape.picture);
    }
}

TEST_F(Shapes, AreCutByTheClipAndSpareOtherFormats) {
    for (const shape_t& shape : shapes) {
        img_c whole = shape.canvas(), clipped = shape.canvas(), other = shape.canvas(pixel_format::rgba8);
        const rect_t clip{1, 1, whole.width() - 1, std::max(whole.height() - 1, 2)};
        clipped.set_clip(clip);
        for (img_c* image : {&whole, &clipped, &other}) shape.draw(*image);
        EXPECT_TRUE(same_picture(clipped, cropped(whole, clip))) << shape.picture;
        EXPECT_TRUE(same_picture(other, shape.canvas(pixel_format::rgba8))) << shape.picture;
    }
}

TEST_F(Shapes, ClipIsClampedAndHandsBackTheOldOne) {
    img_c image(4, 2, pixel_format::rgb8);
    EXPECT_EQ(image.set_clip({2, -5, 1000, 1}), image.bounds());
    image.fill({255, 0, 1});
    image.blend_half({0, 255, 2});
    EXPECT_EQ(image.set_clip({9, 0, 12, 2}), (rect_t{2, 0, 4, 1}));
    image.fill(white);
    image.blend_half(white);
    image.fill_checker(white, white, 1);
    EXPECT_EQ(sketch(image, {{'m', {127, 127, 1}}}), "..mm\n....");
}

TEST_F(Shapes, GradientSpansTheVisibleRows) {
    const legend_t ramp = {{'0', {200, 100, 0}}, {'1', {176, 88, 0}}, {'2', {151, 76, 0}}, {'3', {126, 63, 0}}};
    img_c image(2, 4, pixel_format::rgb8);
    image.fill_rect_gradient({0, 0, 1, 4}, {200, 100, 0}, 100, 50);
    image.fill_rect_gradient({1, -4, 2, 4}, {200, 100, 0}, 100, 50);
    EXPECT_EQ(sketch(image, ramp), "00\n11\n22\n33");
    image.fill_rect_gradient(image.bounds(), {200, 100, 0}, 200, -50);
    EXPECT_EQ(color_of(image, 0, 0), (rgb8_c{255, 200, 0}));
}

TEST(SmoothStrokes, LinesShareTheirInkBetweenTwoPixelsAndIgnoreTheClip) {
    const struct {
        vec2_t from, to;
        const char* picture;
    } lines[] = {
        {{0, 2}, {3, 2}, ".....\n.....\n2##2.\n....."},    {{2, 0}, {2, 3}, "..2..\n..#..\n..#..\n..2.."},
        {{0, 0}, {2, 2}, "2....\n.#...\n..2..\n....."},    {{0, 0}, {4, 1}, "2321.\n.1232\n.....\n....."},
        {{4, 1}, {0, 0}, "2321.\n.1232\n.....\n....."},    {{1, 1}, {1, 1}, ".....\n.....\n.....\n....."},
        {{-99, 3}, {99, 3}, ".....\n.....\n.....\n#####"},
    };
    for (const auto& line : lines) {
        img_c image(5, 4, pixel_format::rgb8);
        image.set_clip({0, 0, 1, 1});
        image.draw_line_aa(line.from, line.to, white);
        EXPECT_EQ(sketch(image, {{'1', grey(63)}, {'2', grey(127)}, {'3', grey(191)}}), line.picture);
    }
}

TEST(SmoothStrokes, CircleWeighsPixelsByTheirDistance) {
    img_c image(9, 9, pixel_format::rgb8);
    image.set_clip({});
    image.draw_circle_aa(4, 4, 3, white);
    EXPECT_EQ(sketch(image, {{'a', grey(213)}, {'b', grey(100)}, {'c', grey(247)}, {'d', grey(106)}}),
              ".........\n"
              "..ba#ab..\n"
              ".bcd.dcb.\n"
              ".ad...da.\n"
              ".#.....#.\n"
              ".ad...da.\n"
              ".bcd.dcb.\n"
              "..ba#ab..\n"
              ".........");
}

TEST(SmoothStrokes, WildCoordinatesAndOtherFormatsDrawNothing) {
    img_c image(8, 8, pixel_format::rgb8), other(8, 8, pixel_format::rgba8);
    for (const float wild : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f}) {
        image.draw_line_aa({1, 1}, {wild, 4}, white);
        image.draw_line_aa({1, wild}, {4, 4}, white);
        image.draw_circle_aa(4, 4, wild, white);
        image.draw_circle_aa(wild, 4, 2, white);
    }
    other.draw_line_aa({1, 1}, {6, 4}, white);
    other.draw_circle_aa(4, 4, 2, white);
    EXPECT_TRUE(ink_bounds(image).empty());
    EXPECT_TRUE(ink_bounds(other).empty());
}

}  // namespace
}  // namespace quillmark::qmkit::sys
