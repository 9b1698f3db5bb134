#include "sys/img/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sketch.h"

namespace quillmark::qmkit::sys {
namespace {

using namespace test;

/// A 24-bit TGA file that is white where the rows have '#'.
std::vector<u8> plate_file(const std::vector<std::string>& rows) {
    std::vector<u8> file(18);
    file[2] = 2;
    file[12] = static_cast<u8>(rows[0].size());
    file[14] = static_cast<u8>(rows.size());
    file[16] = 24;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const char mark : *row) file.insert(file.end(), 3, mark == '#' ? 255 : 0);
    }
    return file;
}

const std::vector<u8> plate = plate_file({"..##############", ".#.#............", "#..#............"});

// A slash, a dot for "?", bars of 6 for "A" and 13 for "B", a pole for "I", a pole at the line's last row for "J",
// and a "K" that leaves the plate.
const std::string glyphs = R"(<glyphs>
    <glyph code="47" w="3" h="3"/> <glyph code="63" x="3" w="1" h="1" up="1.5"/>
    <glyph code="65" x="3" w="6" h="1"/> <glyph code="66" x="3" w="13" h="1"/>
    <glyph code="73" x="3" w="1" h="3"/> <glyph code="74" x="3" w="1" h="3" up="31"/>
    <glyph code="75" x="10" w="9" h="9"/> <glyph code="256" w="1" h="1"/> <glyph code="-1"/>
</glyphs>)";

std::string param(const std::string& name, const std::string& value) {
    return "<param hash=\"" + name + "\">" + value + "</param>";
}

std::string description(const std::string& params) {
    return "<font><params>" + params + "</params>" + glyphs + "</font>";
}

std::string written(const font_c& font, std::wstring_view text, int spacing = font_c::own_spacing) {
    img_c image(9, 3, pixel_format::rgb8);
    img_c::render_text(&image, &font, 0, 0, text, rgb8_c::white, {}, 0, spacing);
    return sketch(image, {{'o', {240, 240, 240}}});
}

TEST(Font, ReadsItsParameters) {
    font_c font;
    ASSERT_TRUE(font.load(plate, description(param("baseline", "") + param("kerning", "3") + param("kerning", "9") +
                                             param("height", "12.5") + param("subpixel", "2"))));
    EXPECT_EQ(font.glyph_cnt(), 256u);
    EXPECT_EQ(font.baseline(), 11);
    EXPECT_EQ(font.midline(), 0);
    EXPECT_EQ(font.kerning(), 3);
    EXPECT_EQ(font.height(), 12.5f);
    EXPECT_TRUE(font.subpixel());
    EXPECT_FALSE(font.monospace());
}

TEST(Font, UnreadableInputKeepsItAndSenselessInputEmptiesIt) {
    const std::string sound = description("");
    const struct {
        std::vector<u8> plate;
        std::string description;
        std::vector<u8> table;
        size_t glyphs_left;
    } cases[] = {
        {{1, 2, 3}, sound, {}, 256},
        {plate_file({"###", "###", "###"}), sound, {}, 256},
        {plate, "<font>", {}, 256},
        {plate, "<font><params/></font>", {}, 0},
        {plate, description(param("glyph_cnt", "65")), {}, 0},
        {plate, description(param("glyph_cnt", "2000000000")), {}, 0},
        {plate, sound, std::vector<u8>(2559), 0},
    };
    for (const auto& c : cases) {
        font_c font;
        ASSERT_TRUE(font.load(plate, sound));
        EXPECT_FALSE(font.load(c.plate, c.description, c.table)) << "case " << &c - cases;
        EXPECT_EQ(font.glyph_cnt(), c.glyphs_left) << "case " << &c - cases;
        EXPECT_EQ(img_c::measure_text_font(&font, L"A").x, c.glyphs_left ? 5 : 0);
    }
}

TEST(Font, KernsRowByRow) {
    font_c font;
    ASSERT_TRUE(font.load(plate, description(param("kerning", "2"))));
    EXPECT_EQ(written(font, L"//"), "..o.o....\n.o.o.....\no.o......");
    EXPECT_EQ(written(font, L"/I"), "..o.o....\n.o..o....\no...o....");
    EXPECT_EQ(written(font, L"//", 4), "..o...o..\n.o...o...\no...o....");
    EXPECT_EQ(written(font, L"I I"), "o..o.....\no..o.....\no..o.....");
    EXPECT_EQ(written(font, L"K\n\x4E2D"), ".........\n.........\no.o......");

    ASSERT_TRUE(font.load(plate, description(param("monospace", "1"))));
    EXPECT_EQ(written(font, L"I I"), "o.....o..\no.....o..\no.....o..");
}

TEST(Font, SpacesEndHalfAnAToTheRightTruncatedTowardZero) {
    font_c font;
    ASSERT_TRUE(font.load(plate, R"(<font><params/><glyphs><glyph code="65" x="3" w="7" h="1"/></glyphs></font>)"));
    // x + 7 / 2: 23.5, -0.5 and -16.5.
    for (const auto& [x, end] : {std::pair{20, 23}, {-4, 0}, {-20, -16}}) {
        font_c::line_t line(-100);
        EXPECT_EQ(font.render_glyph(nullptr, x, 0, rgb8_c::white, ' ', line, font_c::glyph_mode::place), 0);
        EXPECT_EQ(line.max_x, end) << "at " << x;
    }
}

TEST(Font, CutsGlyphsAtTheLastRowOfTheLine) {
    font_c font;
    ASSERT_TRUE(font.load(plate, description("")));
    img_c image(2, 40, pixel_format::rgb8);
    image.draw_text_font(&font, 0, 0, L"J", rgb8_c::white);
    EXPECT_EQ(ink_bounds(image), (rect_t{0, 31, 1, 32}));
}

TEST(Font, KernsFallbackGlyphsAgainstTheRowsTheyAreDrawnIn) {
    font_c font, fallback;
    ASSERT_TRUE(font.load(plate, description(param("glyph_cnt", "74") + param("kerning", "2"))));
    ASSERT_TRUE(fallback.load_deferred(plate, description(param("kerning", "3"))));
    font.set_fallback(&fallback, 30);
    EXPECT_EQ(written(font, L"IJI"), "o....o...\no.o..o...\no.o..o...");
}

TEST(Font, FiltersSubpixelGlyphsOverFiveColumns) {
    font_c font;
    ASSERT_TRUE(font.load(plate, description(param("subpixel", "1") + param("height", "13.9"))));
    img_c image(20, 1, pixel_format::rgba8);
    EXPECT_EQ(image.draw_text_font(&font, 10, 0, L"B", rgb8_c::white), (point_t{6, 13}));
    EXPECT_EQ(ink_bounds(image), (rect_t{10, 0, 16, 1}));
    // 240 * 22 * 255 / 65535 = 20; the next tap adds 240 * 63 * 235 / 65535, the middle one 240 * 163 * 181 / 65535.
    EXPECT_EQ(image.row<rgba8_c>(0)[10], (rgba8_c{20, 74, 182, 0}));
}

}  // namespace
}  // namespace quillmark::qmkit::sys
