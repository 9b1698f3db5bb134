// Faces, tabs and small glyphs.

#include "sys/ui/themed.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr i32 tab_padding = 6, max_tab_length = 90;

// '+' is mid grey, '.' white and '#' black.
constexpr std::string_view link_glyph[] = {
    "+++++++++++",  //
    "+.........#",  //
    "+..####...#",  //
    "+..###....#",  //
    "+..####...#",  //
    "+..#.###..#",  //
    "+.....##..#",  //
    "+......#..#",  //
    "+.....#...#",  //
    "+.........#",  //
    "+##########",
};

constexpr std::string_view plug_glyph[] = {
    "....###...",  //
    "...#######",  //
    "...#######",  //
    "...####...",  //
    "#######...",  //
    "#######...",  //
    "...####...",  //
    "...#######",  //
    "...#######",  //
    "....###...",
};

template <class Draw>
void for_each_dot(std::span<const std::string_view> glyph, point_t corner, Draw draw) {
    for (i32 y = 0; y < std::ssize(glyph); ++y) {
        for (i32 x = 0; x < std::ssize(glyph[y]); ++x) draw(corner.x + x, corner.y + y, glyph[y][x]);
    }
}

void draw_tab_label(img_c& canvas, const rect_t& rect, std::wstring_view text, const img_c* icon, bool disabled) {
    const i32 line = (rect.y0 + rect.y1) / 2 + 2;
    const i32 icon_side = rect.height() - tab_padding;
    if (icon && icon_side < rect.width() - 2 * tab_padding) {
        canvas.blit_scaled(rect.x0 + tab_padding + icon_side / 2, line, icon_side, icon_side, *icon,
                           blit_flag::center | (disabled ? blit_flag::faded : 0));
    }

    const i32 start = rect.x0 + tab_padding + (icon ? rect.height() : 0);
    const u32 flags = (icon ? text_flag::midline : text_flag::center) | (disabled ? text_flag::emboss : 0);
    wchar_t buffer[64];
    canvas.draw_text(icon ? start : (rect.x0 + rect.x1) / 2, line,
                     img_c::ellipsize_text(text, rect.x1 - tab_padding - start, buffer, flags),
                     theme.colors[disabled ? theme_color::background : theme_color::text], flags);
}

}  // namespace

void draw_sideways(img_c& canvas, const rect_t& rect, const std::function<void(img_c&)>& draw) {
    if (canvas.format() != pixel_format::rgb8) return;
    img_c upright(rect.height(), rect.width(), pixel_format::rgb8);
    const auto for_each_pair = [&, area = intersect(rect, canvas.clip())](auto visit) {
        for (i32 y = area.y0; y < area.y1; ++y) {
            for (i32 x = area.x0; x < area.x1; ++x) {
                visit(canvas.row<rgb8_c>(y)[x], upright.row<rgb8_c>(x - rect.x0)[rect.y1 - 1 - y]);
            }
        }
    };
    for_each_pair([](rgb8_c on_canvas, rgb8_c& turned) { turned = on_canvas; });
    draw(upright);
    for_each_pair([](rgb8_c& on_canvas, rgb8_c turned) { on_canvas = turned; });
}

void fill_shaded(img_c& canvas, const rect_t& rect, rgb8_c color) { canvas.fill_rect_gradient(rect, color, 104, 96); }

void draw_button_face(img_c& canvas, const rect_t& rect, bool disabled, bool checked, bool hot) {
    const rgb8_c background = theme.colors[theme_color::background];
    const rgb8_c fill = disabled  ? background
                        : checked ? theme.colors[theme_color::accent]
                        : hot     ? theme_highlight(theme.colors[theme_color::scroll_thumb])
                                  : theme.colors[theme_color::button];
    draw_rounded_box(canvas, rect, background, fill, theme.colors[theme_color::button_frame], true);
}

void draw_rounded_box(img_c& canvas, const rect_t& rect, rgb8_c outer, rgb8_c fill, rgb8_c outline, bool shaded) {
    if (rect.empty()) return;
    canvas.draw_frame(rect, outline);
    shaded ? fill_shaded(canvas, rect.inset(1), fill) : canvas.fill_rect(rect.inset(1), fill);

    // The same pixel in all four corners, counted inward from each.
    const auto mark_corners = [&](i32 dx, i32 dy, rgb8_c color) {
        for (const i32 y : {rect.y0 + dy, rect.y1 - 1 - dy}) {
            for (const i32 x : {rect.x0 + dx, rect.x1 - 1 - dx}) canvas.draw_pixel(x, y, color);
        }
    };
    mark_corners(0, 0, outer);
    mark_corners(1, 1, outline);
    mark_corners(1, 0, average(outer, outline));
    mark_corners(0, 1, average(outer, outline));
}

i32 tab_start(size_t index, size_t count, i32 strip_length) {
    if (count == 0) return 0;
    const auto tabs_before = static_cast<i32>(index);
    return std::min(tabs_before * max_tab_length, tabs_before * strip_length / static_cast<i32>(count));
}

void draw_tab(img_c& canvas, const rect_t& rect, std::wstring_view text, bool selected, bool vertical,
              const img_c* icon, bool disabled) {
    if (rect.empty()) return;
    canvas.draw_bevel_frame_inverse(rect);
    canvas.fill_rect(rect.inset(1), theme.colors[selected ? theme_color::background : theme_color::face]);

    // The selected tab opens into its page.
    const rgb8_c edge = selected ? theme.colors[theme_color::background] : theme_highlight();
    if (vertical) {
        canvas.draw_vline(rect.x1 - 1, rect.y0, rect.y1 - 1, edge);
        draw_sideways(canvas, rect,
                      [&](img_c& upright) { draw_tab_label(upright, upright.bounds(), text, icon, disabled); });
    } else {
        canvas.draw_hline(rect.x0, rect.y1 - 1, rect.x1 - 1, edge);
        draw_tab_label(canvas, rect, text, icon, disabled);
    }
}

void draw_glyph11(img_c& canvas, point_t corner) {
    for_each_dot(link_glyph, corner, [&](i32 x, i32 y, char dot) {
        const rgb8_c color = dot == '+' ? rgb8_c::grey : dot == '.' ? rgb8_c::white : rgb8_c::black;
        canvas.draw_pixel(x, y, color, theme.ghost_alpha);
    });
}

void draw_glyph10(img_c& canvas, point_t corner, bool dimmed, bool hot) {
    const u8 weight = dimmed ? 31 : hot ? 255 : 127;
    for_each_dot(plug_glyph, corner, [&](i32 x, i32 y, char dot) {
        if (dot == '#') canvas.draw_pixel(x, y, theme.colors[theme_color::text], weight);
    });
}

}  // namespace quillmark::qmkit::sys::ui
