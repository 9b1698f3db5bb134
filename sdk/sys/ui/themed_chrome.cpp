// Captions, bars, grips and the glyphs on them.

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/themed.h"
#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr i32 splitter_columns = 3, button_cells = 5;
constexpr size_t max_caption_length = 512;

/// Some cells of a strip, one over the other, on a plain background.
img_c stack_cells(const img_c* strip, i32 cell_count, std::initializer_list<i32> cells, rgb8_c background,
                  rgb8_c tint) {
    if (!strip) return {};
    img_c glyph(strip->width() / cell_count, strip->height(), pixel_format::rgb8);
    glyph.fill(background);
    for (const i32 cell : cells)
        glyph.blit_tinted_rect(0, 0, *strip, tint, glyph.bounds().moved({cell * glyph.width(), 0}));
    return glyph;
}

img_c splitter_glyph() {
    return stack_cells(theme.strips.splitter_strip.get(), splitter_columns, {0, 1, 2},
                       theme.colors[theme_color::background], theme_highlight());
}

img_c panel_glyph(i32 cell) {
    return stack_cells(theme.strips.tool_buttons.get(), button_cells, {cell}, theme.colors[theme_color::background],
                       theme.colors[theme_color::text]);
}

img_c caption_glyph(i32 cell, bool hot) {
    img_c glyph = stack_cells(theme.strips.caption_buttons.get(), button_cells, {cell},
                              hot ? rgb8_c::white : rgb8_c::black, hot ? rgb8_c::black : rgb8_c::white);
    if (!glyph.empty()) glyph.to_alpha_mask();
    return glyph;
}

img_c transposed(const img_c& image) {
    if (image.empty()) return {};
    img_c result(image.height(), image.width(), pixel_format::rgb8);
    for (i32 y = 0; y < image.height(); ++y) {
        for (i32 x = 0; x < image.width(); ++x) result.row<rgb8_c>(x)[y] = image.row<rgb8_c>(y)[x];
    }
    return result;
}

rgb8_c caption_emboss() { return theme_highlight(theme.colors[theme_color::caption]); }

void draw_bar_text(img_c& canvas, point_t at, std::wstring_view text, i32 width, u32 flags) {
    wchar_t buffer[max_caption_length];
    const std::wstring_view shown = img_c::ellipsize_text(text, width, buffer, flags);
    canvas.draw_text(at.x + 1, at.y + 1, shown, caption_emboss(), flags);
    canvas.draw_text(at.x, at.y, shown, theme.colors[theme_color::caption_text], flags);
}

/// Returns how many there are.
i32 draw_caption_boxes(img_c& canvas, const rect_t& caption, const wnd_c& window, hit_part pressed, hit_part hot,
                       bool maximized) {
    const theme_glyph size_glyph = window.is_floating() ? theme_glyph::expand
                                   : maximized          ? theme_glyph::restore
                                                        : theme_glyph::maximize;
    const struct {
        bool present;
        hit_part part;
        theme_glyph glyph;
    } boxes[] = {
        {window.has_close_box(), hit_part::close_box, theme_glyph::close},
        {window.has_maximize_box(), hit_part::maximize_box, size_glyph},
        {window.has_minimize_box(), hit_part::minimize_box, theme_glyph::minimize},
    };

    i32 count = 0, middle = caption.x1 + caption.height() / 2;
    for (const auto& box : boxes) {
        middle -= caption.height();
        if (!box.present) continue;
        img_c glyph;
        make_theme_glyph(glyph, box.glyph, hot == box.part);
        const i32 sunk = pressed == box.part, x = middle + sunk, y = (caption.y0 + caption.y1) / 2 + sunk;
        canvas.blit_tinted(x + 1, y + 1, glyph, caption_emboss(), blit_flag::center);
        canvas.blit_tinted(x, y, glyph, theme.colors[theme_color::caption_text], blit_flag::center);
        ++count;
    }
    return count;
}

}  // namespace

void make_theme_glyph(img_c& out, theme_glyph glyph, bool hot) {
    if (glyph <= theme_glyph::splitter_v) {
        out = glyph <= theme_glyph::splitter_h ? transposed(splitter_glyph()) : splitter_glyph();
        return;
    }
    switch (glyph) {
    case theme_glyph::panel_close: out = panel_glyph(4); break;
    case theme_glyph::panel_float: out = panel_glyph(1); break;
    case theme_glyph::close: out = caption_glyph(4, hot); break;
    case theme_glyph::expand: out = caption_glyph(3, hot); break;
    case theme_glyph::restore: out = caption_glyph(1, hot); break;
    case theme_glyph::maximize: out = caption_glyph(0, hot); break;
    case theme_glyph::minimize: out = caption_glyph(2, hot); break;
    default: break;
    }
}

void draw_window_bars(img_c& canvas, const rect_t& rect, const wnd_c& window, hit_part pressed, hit_part hot,
                      bool maximized) {
    const rgb8_c outline = theme.colors[theme_color::frame], face = theme.colors[theme_color::caption];
    const rect_t caption{rect.x0, rect.y0, rect.x1, rect.y0 + window.get_caption_height()};
    const rect_t bottom{rect.x0, rect.y1 - window.get_bottom_bar_height(), rect.x1, rect.y1};

    if (!caption.empty()) {
        const i32 height = caption.height();
        canvas.draw_frame(caption, outline);
        fill_shaded(canvas, {caption.x0 + 1, caption.y0 + 1, caption.x1 - 1, caption.y1}, face);
        // The title is centred between the icon's square and the boxes.
        const i32 room =
            rect.width() - (1 + draw_caption_boxes(canvas, caption, window, pressed, hot, maximized)) * height;
        draw_bar_text(canvas, {rect.x0 + height + room / 2, rect.y0 + height / 2}, window.get_caption(), room,
                      text_flag::center);
        if (const img_c* const icon = window.get_icon()) {
            const i32 inset = theme.caption_icon_inset, side = height - 2 * inset + 1;
            canvas.blit_scaled(rect.x0 + inset, rect.y0 + inset, side, side, *icon);
        }
    }
    if (!bottom.empty()) {
        constexpr i32 padding = 8;
        canvas.draw_frame(bottom, outline);
        fill_shaded(canvas, {bottom.x0 + 1, bottom.y0, bottom.x1 - 1, bottom.y1 - 1}, face);
        draw_bar_text(canvas, {rect.x0 + padding, rect.y1 - bottom.height() / 2 - 1}, window.get_bar_text(),
                      rect.width() - 2 * padding, text_flag::midline);
    }
    canvas.draw_frame({rect.x0, caption.y1, rect.x1, bottom.y0}, outline, window.get_border_width());
}

void draw_docked_caption(img_c& canvas, const rect_t& rect, const wnd_c& window, hit_part pressed, hit_part hot) {
    constexpr i32 grip_rows = 3, grip_pitch = 3, margin = 4;
    const i32 height = window.get_caption_height(), width = rect.width();
    const i32 text_width = img_c::measure_text(window.get_caption()).x;
    canvas.fill_rect({rect.x0, rect.y0, rect.x1, rect.y0 + height}, theme.colors[theme_color::background]);

    // Grips run on both sides of the title, or in its place when it does not fit.
    if (width <= text_width + 72) {
        canvas.draw_grip(rect.x0 + margin, rect.y0 + 2, (width - 40) / grip_pitch, grip_rows);
    } else {
        const i32 side = (width - text_width - 48) / 2;
        for (const i32 x : {margin, text_width + side + 16}) {
            canvas.draw_grip(rect.x0 + x, rect.y0 + (height - grip_rows * grip_pitch) / 2, (side - margin) / grip_pitch,
                             grip_rows);
        }
        canvas.draw_text(rect.x0 + (width - 31) / 2, rect.y0 + height / 2, window.get_caption(),
                         theme.colors[theme_color::text], text_flag::center);
    }

    const auto draw_box = [&](i32 cell, hit_part part, theme_glyph which) {
        img_c glyph;
        make_theme_glyph(glyph, which, hot == part);
        const i32 sunk = pressed == part;
        canvas.blit_at(rect.x1 - cell * height - height / 2 + sunk, rect.y0 + height / 2 + sunk, glyph,
                       blit_flag::center);
    };
    draw_box(0, hit_part::close_box, theme_glyph::panel_close);
    draw_box(1, hit_part::float_box, theme_glyph::panel_float);
}

void draw_size_grip(img_c& canvas, const rect_t& rect) {
    const rgb8_c face = theme.colors[theme_color::caption];
    for (const i32 length : {12, 8, 4}) {
        for (i32 step = 0; step < length; ++step) {
            const i32 x = rect.x1 - 2 - length + step, y = rect.y1 - 2 - step;
            canvas.draw_pixel(x, y - 1, theme_shade(face));
            if (step >= 1) canvas.draw_pixel(x, y, face);
            if (step >= 2) canvas.draw_pixel(x, y + 1, theme_highlight(face));
        }
    }
}

}  // namespace quillmark::qmkit::sys::ui
