#include <climits>
#include <thread>
#include <vector>

#include "tests/support/sketch.h"
#include "tests/support/themed_test.h"

namespace quillmark::qmkit::sys {
namespace {

using namespace test;
using Text = themed_test_c;

img_c written(std::wstring_view text, u32 flags = 0, point_t at = {4, 4}) {
    img_c image(120, 32, pixel_format::rgb8);
    image.draw_text(at.x, at.y, text, {}, flags);
    return image;
}

TEST_F(Text, FlagsChooseTheFont) {
    const struct {
        const wchar_t* text;
        u32 flags;
        point_t extent;
    } cases[] = {
        {L"", 0, {0, 13}},
        {L"", text_flag::font_ui | text_flag::font_small, {0, 12}},
        {L"ab", text_flag::fixed_8 | text_flag::font_small, {12, 8}},
        {L"ab", text_flag::fixed_5 | text_flag::fixed_8, {10, 5}},
        {L"ab", text_flag::fixed_6 | text_flag::fixed_5, {12, 6}},
        {L"ab", text_flag::fixed_7 | text_flag::fixed_6 | text_flag::right | text_flag::halo, {14, 7}},
    };
    for (const auto& c : cases) EXPECT_EQ(img_c::measure_text(c.text, c.flags), c.extent) << "case " << &c - cases;
    EXPECT_EQ(img_c::measure_text({L"ab\0cd", 5}), img_c::measure_text_n(L"abcd", 2));
}

TEST_F(Text, AlignmentOnlyMovesIt) {
    const int width = img_c::measure_text(L"Bloom").x;
    const struct {
        u32 font, alignment;
        point_t corner;
    } cases[] = {
        {0, text_flag::right | text_flag::center_x, {60 - width, 16}},
        {0, text_flag::center, {60 - width / 2, 7}},
        {0, text_flag::baseline | text_flag::midline, {60, 3}},
        {0, text_flag::center_in_image, {(120 - width) / 2, 9}},
        {text_flag::fixed_6, text_flag::baseline | text_flag::right, {30, 12}},
        {text_flag::fixed_7, text_flag::midline, {60, 13}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            same_picture(written(L"Bloom", c.font | c.alignment, {60, 16}), written(L"Bloom", c.font, c.corner)))
            << "case " << &c - cases;
    }
}

TEST_F(Text, ClippedEqualsCropped) {
    constexpr std::wstring_view text = L"AVATAR jiffy, \x141\xF3\x64\x17A \x4E2D";
    for (const u32 flags : {0u, text_flag::font_small, text_flag::fixed_8, text_flag::emboss | text_flag::halo}) {
        const img_c whole = written(text, flags);
        for (const rect_t clip : {rect_t{0, 0, 120, 11}, {0, 11, 120, 32}, {31, 9, 70, 14}, {5, 5, 5, 5}}) {
            img_c clipped(120, 32, pixel_format::rgb8);
            clipped.set_clip(clip);
            EXPECT_EQ(clipped.draw_text(4, 4, text, {}, flags), img_c::measure_text(text, flags));
            EXPECT_TRUE(same_picture(clipped, cropped(whole, clip))) << flags << " from row " << clip.y0;
        }
        img_c scrolled(120, 32, pixel_format::rgb8);
        scrolled.blit_at(-30, -8, whole);
        EXPECT_TRUE(same_picture(cropped(written(text, flags, {-26, -4}), {0, 0, 90, 24}), scrolled)) << flags;
        EXPECT_TRUE(ink_bounds(written(text, flags, {INT_MAX, INT_MIN})).empty());
    }
}

TEST_F(Text, HaloEmbossAndColoursOfCharacters) {
    const legend_t legend = {{'-', rgb8_c::blue}, {'r', rgb8_c::red}, {'s', {64, 64, 64}}, {'h', {143, 143, 143}}};
    const auto dashes = [&](point_t at, u32 flags, std::span<const rgb8_c> colors = {}) {
        img_c image(11, 5, pixel_format::rgb8);
        image.fill(rgb8_c::blue);
        const rgb8_c color = flags & text_flag::emboss ? rgb8_c::grey : rgb8_c::white;
        image.render_text_kerned(nullptr, at.x, at.y, L"--", color, colors, flags | text_flag::fixed_5);
        return sketch(image, legend).substr(12, 35);
    };
    EXPECT_EQ(dashes({1, 0}, text_flag::halo), "..........-\n.###..###.-\n..........-");
    EXPECT_EQ(dashes({0, 0}, text_flag::halo), "-----------\n###--###---\n-----------");
    EXPECT_EQ(dashes({1, 0}, text_flag::emboss), "-----------\n-sss--sss--\n--hhh--hhh-");
    EXPECT_EQ(dashes({1, 0}, 0, {&rgb8_c::red, 1}), "-----------\n-rrr--###--\n-----------");
}

TEST_F(Text, FixedFontsFollowCodePage437) {
    img_c image(14, 7, pixel_format::rgba8);
    image.draw_text(0, 0, L"\xC9\xDC", rgb8_c::white, text_flag::fixed_7);
    EXPECT_EQ(sketch(image),
              "..............\n"
              "..............\n"
              "..#####.......\n"
              "..#....#######\n"
              "..#.##########\n"
              "..#.#..#######\n"
              "..#.#..#######");
    EXPECT_EQ(image.row<rgba8_c>(2)[2], rgba8_c::white);
    EXPECT_TRUE(same_picture(written(L"\x263A", text_flag::fixed_7), written(L"?", text_flag::fixed_7)));
}

TEST_F(Text, EveryPrintableLatinCharacterHasInk) {
    for (const u32 font : {text_flag::font_ui, text_flag::font_small, text_flag::fixed_5, text_flag::fixed_6,
                           text_flag::fixed_7, text_flag::fixed_8}) {
        for (wchar_t code = '!'; code < 255; ++code) {
            img_c image(16, 20, pixel_format::rgb8);
            image.draw_text(0, 0, {&code, 1}, {}, font);
            EXPECT_FALSE(ink_bounds(image).empty()) << "code " << +code << " of font " << font;
        }
    }
}

TEST_F(Text, FallbackFontsStandOnTheSameBaseline) {
    for (const u32 font : {text_flag::font_ui, text_flag::font_small}) {
        const auto on_row_20 = [font](const wchar_t* text) {
            return written(text, font | text_flag::baseline, {4, 20});
        };
        EXPECT_EQ(ink_bounds(on_row_20(L"H")).y1, 20);
        EXPECT_EQ(ink_bounds(on_row_20(L"\x416")).y1, 20);
        EXPECT_GT(ink_bounds(on_row_20(L"\x4E2D")).height(), 12);
        for (const wchar_t* missing : {L"\n", L"\xE000"})
            EXPECT_TRUE(same_picture(on_row_20(missing), on_row_20(L"?")));
    }
}

TEST_F(Text, ThreadsMayRaceToTheFirstGlyph) {
    img_c theirs;
    std::thread other([&] { theirs = written(L"a\x4E2D"); });
    const img_c ours = written(L"a\x4E2D");
    other.join();
    EXPECT_FALSE(ink_bounds(ours).empty());
    EXPECT_TRUE(same_picture(ours, theirs));
}

TEST_F(Text, EllipsisKeepsTheLongestStartThatFits) {
    const struct {
        int width;
        size_t capacity;
        const wchar_t* expected;
    } cases[] = {
        {60, 16, L"Vignetting"}, {60, 5, L"Vign"}, {53, 16, L"Vigne..."}, {53, 10, L"Vigne..."},
        {53, 9, L"Vign..."},     {53, 5, L""},     {24, 16, L"V..."},     {23, 16, L""},
    };
    for (const auto& c : cases) {
        std::vector<wchar_t> out(c.capacity, L'x');
        EXPECT_EQ(img_c::ellipsize_text(L"Vignetting", c.width, out, text_flag::fixed_6), c.expected);
        EXPECT_STREQ(out.data(), c.expected);
    }
    EXPECT_TRUE(img_c::ellipsize_text(L"Vignetting", 99, {}).empty());
}

TEST(TextWithoutTheme, DrawsNothing) {
    EXPECT_EQ(img_c::measure_text(L"Bloom"), point_t{});
    EXPECT_TRUE(ink_bounds(written(L"Bloom", text_flag::center)).empty());
}

}  // namespace
}  // namespace quillmark::qmkit::sys
