#include "sys/ui/controls/static.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {

bool static_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra) {
    set_label(extra.text.value_or(L""));
    return control_c::create(parent, title, style, frame_word, extra);
}

u32 static_c::parse_style_word(std::wstring_view word) const {
    static constexpr style_word_t words[] = {
        {L"title", style_title},         {L"edit", style_edit},           {L"grip", style_grip},
        {L"hline", style_hline},         {L"vline", style_vline},         {L"right", style_right},
        {L"center", style_center},       {L"small", style_small},         {L"grayed", style_grayed},
        {L"rollup_dn", style_rollup_dn}, {L"rollup_rt", style_rollup_rt}, {L"hilight", style_hilight},
        {L"vertical", style_vertical},
    };
    return find_style_word(words, word);
}

u32 static_c::text_flags() const {
    return text_flag::midline | (has_style(style_small) ? text_flag::font_small : 0) |
           (dimmed() ? text_flag::emboss : 0);
}

point_t static_c::padded_text_size() const {
    const i32 padding = has_frame_border() ? 2 * theme.static_padding : 0;
    return img_c::measure_text(get_label(), text_flags()) + point_t{padding, padding};
}

rgb8_c static_c::text_color() const {
    if (has_style(style_hilight)) return theme.colors[theme_color::accent];
    return theme.colors[has_style(style_edit) ? theme_color::field_text : theme_color::text];
}

point_t static_c::get_content_size() const {
    if (has_style(style_grip)) return {3, 3};
    if (has_style(style_hline)) return {0, 2};
    if (has_style(style_vline)) return {2, 0};
    const point_t size = padded_text_size();
    return has_style(style_vertical) ? point_t{size.y, size.x} : size;
}

void static_c::paint(img_c& canvas, const rect_t& client, point_t) {
    if (has_style(style_grip)) return canvas.draw_grip_rect(client);
    if (has_style(style_vline))
        return canvas.draw_etched_vline((client.x0 + client.x1) / 2 - 1, client.y0, client.y1 - 1);
    if (has_style(style_hline))
        return canvas.draw_etched_hline(client.x0, (client.y0 + client.y1) / 2 - 1, client.x1 - 1);

    if (has_style(style_vertical)) {
        draw_sideways(canvas, client, [this](img_c& upright) { paint_text(upright, upright.bounds()); });
    } else {
        paint_text(canvas, client);
    }
    if (is_rollup()) {
        const auto direction = has_style(style_rollup_dn) ? arrow_direction::down : arrow_direction::right;
        canvas.draw_arrow(client.x0 + 10, client.y0 + 8, 5, direction, text_color());
    }
}

void static_c::paint_text(img_c& canvas, const rect_t& rect) const {
    const rgb8_c background = theme.colors[theme_color::background];
    if (!dimmed() && has_style(style_edit)) canvas.fill(theme.colors[theme_color::field]);
    if (!dimmed() && is_rollup()) canvas.fill(theme.colors[theme_color::sunken]);
    if (is_rollup()) canvas.draw_bevel_frame_inverse(rect);

    const i32 padding = theme.static_padding, inset = has_frame_border() ? padding : 0;
    const i32 left = rect.x0 + inset + (is_rollup() ? 24 : 0), right = rect.x1 - inset - (is_rollup() ? 12 : 0);
    const i32 y = (rect.y0 + rect.y1) / 2;

    i32 x = left;
    u32 flags = text_flags();
    if (has_style(style_title)) {
        x += 5 * padding;
        canvas.draw_etched_hline(0, y - 1, x - padding);
        if (const i32 after = x + padding + padded_text_size().x; after <= right) {
            canvas.draw_etched_hline(after, y - 1, right);
        }
    } else if (has_style(style_right)) {
        x = right;
        flags |= text_flag::right;
    } else if (has_style(style_center)) {
        x = (left + right) / 2;
        flags |= text_flag::center_x;
    }

    wchar_t buffer[128];
    canvas.draw_text(x, y, img_c::ellipsize_text(get_label(), right - left, buffer, flags),
                     dimmed() ? background : text_color(), flags);
}

}  // namespace quillmark::qmkit::sys::ui::control
