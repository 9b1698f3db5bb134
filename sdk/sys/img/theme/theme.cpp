#include "sys/img/theme.h"

#include <string_view>

#include "assets/fonts/small.glyphs.h"
#include "assets/fonts/small.png.h"
#include "assets/fonts/small_unicode.glyphs.h"
#include "assets/fonts/small_unicode.png.h"
#include "assets/fonts/ui.glyphs.h"
#include "assets/fonts/ui.png.h"
#include "assets/fonts/ui_unicode.glyphs.h"
#include "assets/fonts/ui_unicode.png.h"
#include "assets/theme/caption_buttons.tga.h"
#include "assets/theme/splitter_strip.tga.h"
#include "assets/theme/tool_buttons.tga.h"
#include "sys/img/font.h"
#include "sys/img/image.h"
#include "sys/text/format.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr std::wstring_view light_product_code = L"Ker3";

struct palette_row_t {
    theme_color index;
    rgb8_c light, dark;
};

constexpr palette_row_t palette_rows[] = {
    {theme_color::background, {237, 237, 237}, {52, 52, 52}},
    {theme_color::face, {255, 255, 255}, {42, 42, 42}},
    {theme_color::text, {16, 16, 16}, {224, 224, 224}},
    {theme_color::accent, {66, 127, 237}, {103, 141, 178}},
    {theme_color::accent_text, {255, 255, 255}, {0, 0, 0}},
    {theme_color::spartan, {181, 32, 2}, {181, 32, 2}},
    {theme_color::shade_target, {0, 0, 0}, {0, 0, 0}},
    {theme_color::highlight_target, {0, 0, 0}, {255, 255, 255}},
    {theme_color::button, {237, 237, 237}, {92, 92, 92}},
    {theme_color::canvas, {255, 255, 255}, {42, 42, 42}},
    {theme_color::field, {255, 255, 255}, {42, 42, 42}},
    {theme_color::field_text, {16, 16, 16}, {224, 224, 224}},
    {theme_color::list, {255, 255, 255}, {42, 42, 42}},
    {theme_color::list_text, {119, 119, 119}, {224, 224, 224}},
    {theme_color::list_header, {255, 255, 255}, {52, 57, 64}},
    {theme_color::list_selection, {66, 127, 237}, {103, 141, 178}},
    {theme_color::list_selection_text, {16, 16, 16}, {0, 0, 0}},
    {theme_color::sunken, {255, 255, 255}, {78, 78, 78}},
    {theme_color::spare_color_18, {16, 16, 16}, {224, 224, 224}},
    {theme_color::scroll_track, {237, 237, 237}, {42, 42, 42}},
    {theme_color::scroll_thumb, {255, 255, 255}, {92, 92, 92}},
    {theme_color::scroll_arrow, {16, 16, 16}, {224, 224, 224}},
    {theme_color::tab_strip, {237, 237, 237}, {52, 52, 52}},
    {theme_color::spare_color_23, {255, 255, 255}, {42, 42, 42}},
    {theme_color::tooltip_face, {66, 127, 237}, {103, 141, 178}},
    {theme_color::tooltip_text, {255, 255, 255}, {0, 0, 0}},
    {theme_color::thumb, {255, 255, 255}, {52, 52, 52}},
    {theme_color::caption, {240, 240, 240}, {160, 160, 160}},
    {theme_color::caption_text, {0, 0, 0}, {0, 0, 0}},
    {theme_color::frame, {160, 160, 160}, {16, 16, 16}},
    {theme_color::button_frame, {208, 208, 208}, {16, 16, 16}},
    {theme_color::text_halo, {0, 0, 0}, {0, 0, 0}},
    {theme_color::contrast, {255, 255, 255}, {255, 255, 255}},
    {theme_color::tag_red, {128, 32, 32}, {255, 64, 64}},
    {theme_color::tag_green, {32, 128, 32}, {64, 255, 64}},
    {theme_color::tag_blue, {128, 128, 128}, {128, 128, 255}},
    {theme_color::tag_orange, {128, 128, 128}, {255, 255, 128}},
    {theme_color::tag_yellow, {128, 128, 32}, {255, 255, 64}},
};
static_assert(std::size(palette_rows) == theme_color_count);

constinit theme_t the_theme;

void set_palette(bool light) {
    the_theme.light = light;
    the_theme.ghost_alpha = 64;
    the_theme.shade = light ? 24 : 128;
    the_theme.highlight = light ? 24 : 32;
    for (const palette_row_t& row : palette_rows) {
        const auto index = static_cast<size_t>(row.index);
        the_theme.colors.entries[index] = light ? row.light : row.dark;
        the_theme.colors_rgba.entries[index] = with_alpha(the_theme.colors[row.index]);
    }
}

/// The line of a built-in font ends at its baseline.
string_c describe_font(size_t glyph_count, int baseline, int midline, int kerning) {
    return format(R"(<font><params>)"
                  R"(<param hash="glyph_cnt">%d</param>)"
                  R"(<param hash="monospace">0</param>)"
                  R"(<param hash="subpixel">1</param>)"
                  R"(<param hash="baseline">%d</param>)"
                  R"(<param hash="midline">%d</param>)"
                  R"(<param hash="kerning">%d</param>)"
                  R"(<param hash="height">%d.00</param>)"
                  R"(</params><glyphs></glyphs></font>)",
                  glyph_count, baseline, midline, kerning, baseline);
}

/// The theme is built while the host loads the plug-in, so no plate is decoded before a text needs it.
std::unique_ptr<font_c> make_font(std::span<const u8> plate, std::span<const u8> glyphs, int baseline, int midline,
                                  int kerning) {
    auto font = std::make_unique<font_c>();
    font->load_deferred(plate, describe_font(glyphs.size() / sizeof(font_c::glyph_t), baseline, midline, kerning),
                        glyphs);
    return font;
}

theme_fonts_t make_fonts() {
    auto ui = make_font(assets::ui_png(), assets::ui_glyphs(), 13, 9, 4);
    auto small = make_font(assets::small_png(), assets::small_glyphs(), 12, 9, 4);
    auto ui_unicode = make_font(assets::ui_unicode_png(), assets::ui_unicode_glyphs(), 18, 14, 5);
    auto small_unicode = make_font(assets::small_unicode_png(), assets::small_unicode_glyphs(), 17, 13, 4);
    ui->set_fallback(ui_unicode.get(), 5);
    small->set_fallback(small_unicode.get(), 6);
    return {std::move(ui), std::move(small), std::move(ui_unicode), std::move(small_unicode)};
}

std::unique_ptr<img_c> make_strip(std::span<const u8> file) {
    auto strip = std::make_unique<img_c>(file);
    strip->to_alpha_mask();
    return strip;
}

rgb8_c tone(std::optional<rgb8_c> base, theme_color target, u8 weight) {
    return blend(base.value_or(theme.colors[theme_color::background]), theme.colors[target], weight);
}

}  // namespace

constinit const theme_t& theme = the_theme;

theme_t::~theme_t() = default;

void theme_init(const wchar_t* product_code) {
    if (theme.ready) return;
    set_palette(product_code && product_code == light_product_code);
    the_theme.fonts = make_fonts();
    the_theme.strips = {make_strip(assets::splitter_strip_tga()), make_strip(assets::tool_buttons_tga()),
                        make_strip(assets::caption_buttons_tga())};
    the_theme.ready = true;
}

void theme_shutdown() {
    the_theme.strips = {};
    the_theme.fonts = {};
    the_theme.ready = false;
}

rgb8_c theme_shade(std::optional<rgb8_c> base) { return tone(base, theme_color::shade_target, theme.shade); }

rgb8_c theme_highlight(std::optional<rgb8_c> base) {
    return tone(base, theme_color::highlight_target, theme.highlight);
}

}  // namespace quillmark::qmkit::sys::ui
