#include <algorithm>

#include "sys/img/font.h"
#include "sys/img/image.h"
#include "sys/img/text/fixed_font.h"
#include "sys/img/theme.h"
#include "sys/numeric.h"

namespace quillmark::qmkit::sys {
namespace {

using glyph_mode = font_c::glyph_mode;

// The five-tap filter that spreads a sub-pixel sample over its neighbours, against colour fringes.
struct tap_t {
    int offset;
    u8 intensity;
};
constexpr tap_t side_taps[] = {{-2, 22}, {-1, 63}, {1, 63}, {2, 22}};
constexpr u8 center_tap = 163;
constexpr int filter_radius = 2;

// Text from further away reaches no image, and its position in plate columns could overflow.
constexpr int max_coordinate = 1 << 28;

std::wstring_view up_to_nul(std::wstring_view text) { return text.substr(0, text.find(L'\0')); }

const font_c* choose_font(const font_c* given, u32 flags) {
    if (flags & text_flag::font_small) return ui::theme.fonts.font_small.get();
    return given && !(flags & text_flag::font_ui) ? given : ui::theme.fonts.font_ui.get();
}

struct ink_t {
    rgb8_c color;
    std::span<const rgb8_c> per_character;

    rgb8_c operator[](size_t index) const { return index < per_character.size() ? per_character[index] : color; }
};

/// A text in its font, which can be laid out any number of times.
class text_run_c {
public:
    text_run_c(std::wstring_view text, const font_c* font, u32 flags, int spacing)
        : text_(up_to_nul(text)),
          font_(choose_font(font, flags)),
          fixed_font_(img::fixed_font_t::select(flags)),
          spacing_(spacing) {}

    bool has_font() const { return font_ || fixed_font_; }

    point_t measure() const { return lay_out(nullptr, {}, {}); }

    /// Where the line's top left corner lies when the flags align it to `at`.
    point_t align(const img_c& target, point_t at, u32 flags) const {
        if (flags & text_flag::right) {
            at.x -= measure().x;
        } else if (flags & text_flag::center_x) {
            at.x -= measure().x / 2;
        } else if (flags & text_flag::center_in_image) {
            const point_t margins = target.bounds().size() - measure();
            at = {margins.x / 2, margins.y / 2};
        }
        if (flags & text_flag::baseline) {
            at.y -= fixed_font_ ? fixed_font_->baseline : font_->baseline();
        } else if (flags & text_flag::midline) {
            at.y -= fixed_font_ ? fixed_font_->cell / 2 : font_->midline();
        }
        return at;
    }

    point_t draw(img_c& target, point_t at, const ink_t& ink, u32 flags) const {
        if (flags & text_flag::emboss) {
            flags &= ~text_flag::emboss;
            draw(target, at + point_t{1, 1}, {ui::theme_highlight(ink.color)}, flags);
            return draw(target, at, {ui::theme_shade(ink.color)}, flags);
        }
        if (flags & text_flag::halo && at != point_t{}) {
            const ink_t halo{ui::theme.colors[ui::theme_color::text_halo], ink.per_character};
            for (const int dy : {-1, 0, 1}) {
                for (const int dx : {-1, 0, 1}) lay_out(&target, at + point_t{dx, dy}, halo);
            }
        }
        return lay_out(&target, at, ink);
    }

private:
    point_t lay_out(img_c* target, point_t at, const ink_t& ink) const {
        return fixed_font_ ? lay_out_cells(target, at, ink) : lay_out_glyphs(target, at, ink);
    }

    point_t lay_out_cells(img_c* target, point_t at, const ink_t& ink) const {
        int width = 0;
        for (size_t i = 0; i < text_.size(); ++i, width += fixed_font_->advance) {
            if (target) fixed_font_->draw(*target, {at.x + width, at.y}, static_cast<u32>(text_[i]), ink[i]);
        }
        return {width, fixed_font_->cell};
    }

    point_t lay_out_glyphs(img_c* target, point_t at, const ink_t& ink) const {
        const bool subpixel = font_->subpixel();
        const int columns_per_pixel = subpixel ? 3 : 1;
        const int margin = subpixel && !text_.empty() ? filter_radius : 0;
        const int start = at.x * columns_per_pixel;

        font_c::line_t line(start);
        for (size_t i = 0; i < text_.size(); ++i) {
            const auto render = [&](int x, glyph_mode mode, u8 intensity) {
                return font_->render_glyph(target, x, at.y, ink[i], static_cast<size_t>(text_[i]), line, mode, true,
                                           spacing_, intensity);
            };
            int pen = line.max_x + (i == 0 ? margin : 0);
            pen += render(pen, glyph_mode::measure, 0);
            if (subpixel) {
                for (const tap_t tap : side_taps) render(pen + tap.offset, glyph_mode::paint, tap.intensity);
            }
            render(pen, glyph_mode::place, subpixel ? center_tap : 255);
        }
        const int columns = line.max_x + margin - start;
        return {(columns + columns_per_pixel - 1) / columns_per_pixel, saturate_cast<i32>(font_->height())};
    }

    std::wstring_view text_;
    const font_c* font_;
    std::optional<img::fixed_font_t> fixed_font_;
    int spacing_;
};

/// Writes two texts and a NUL, for which `out` has room.
std::wstring_view write_text(std::span<wchar_t> out, std::wstring_view start, std::wstring_view end = {}) {
    *std::ranges::copy(end, std::ranges::copy(start, out.begin()).out).out = L'\0';
    return {out.data(), start.size() + end.size()};
}

}  // namespace

point_t img_c::render_text(img_c* target, const font_c* font, int x, int y, std::wstring_view text,
                           std::optional<rgb8_c> color, std::span<const rgb8_c> colors, u32 flags, int spacing) {
    const text_run_c run(text, font, flags, spacing);
    if (!run.has_font()) return {};
    if (!target) return run.measure();

    const point_t at{std::clamp(x, -max_coordinate, max_coordinate), std::clamp(y, -max_coordinate, max_coordinate)};
    const ink_t ink{color.value_or(ui::theme.colors[ui::theme_color::text]), colors};
    return run.draw(*target, run.align(*target, at, flags), ink, flags);
}

point_t img_c::draw_text(int x, int y, std::wstring_view text, std::optional<rgb8_c> color, u32 flags) {
    return draw_text_font(nullptr, x, y, text, color, flags);
}

point_t img_c::draw_text_font(const font_c* font, int x, int y, std::wstring_view text, std::optional<rgb8_c> color,
                              u32 flags) {
    return render_text_kerned(font, x, y, text, color, {}, flags);
}

point_t img_c::render_text_kerned(const font_c* font, int x, int y, std::wstring_view text, std::optional<rgb8_c> color,
                                  std::span<const rgb8_c> colors, u32 flags) {
    return render_text(this, font, x, y, text, color, colors, flags, font_c::own_spacing);
}

point_t img_c::measure_text(std::wstring_view text, u32 flags) { return measure_text_font(nullptr, text, flags); }

point_t img_c::measure_text_n(std::wstring_view text, size_t count, u32 flags) {
    return measure_text(text.substr(0, count), flags);
}

point_t img_c::measure_text_font(const font_c* font, std::wstring_view text, u32 flags) {
    return render_text(nullptr, font, 0, 0, text, {}, {}, flags, font_c::own_spacing);
}

std::wstring_view img_c::ellipsize_text(std::wstring_view text, int max_width, std::span<wchar_t> out, u32 flags) {
    return ellipsize_text_font(nullptr, text, max_width, out, flags);
}

std::wstring_view img_c::ellipsize_text_font(const font_c* font, std::wstring_view text, int max_width,
                                             std::span<wchar_t> out, u32 flags) {
    constexpr std::wstring_view ellipsis = L"...";
    if (out.empty()) return {};
    text = up_to_nul(text);
    const auto fits = [&](std::wstring_view shown) { return measure_text_font(font, shown, flags).x <= max_width; };
    if (fits(text)) return write_text(out, text.substr(0, out.size() - 1));

    size_t kept = 0;
    for (size_t n = 1; n <= text.size() && n + ellipsis.size() + 1 < out.size(); ++n) {
        if (!fits(write_text(out, text.substr(0, n), ellipsis))) break;
        kept = n;
    }
    return write_text(out, text.substr(0, kept), kept > 0 ? ellipsis : L"");
}

}  // namespace quillmark::qmkit::sys
