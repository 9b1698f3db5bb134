#include "sys/ui/controls/button.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/controls/tooltip.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr i32 box_side = 15;
constexpr i32 box_label_offset = 18;

/// Shrinks `size`, keeping its aspect ratio, to go into a square.
point_t fitted(point_t size, i32 side) {
    if (std::min({size.x, size.y, side}) < 1 || std::max(size.x, size.y) <= side) return size;
    return size.x <= size.y ? point_t{size.x * side / size.y, side} : point_t{side, size.y * side / size.x};
}

}  // namespace

struct button_c::look_t {
    bool disabled, hot;
    bool on;    ///< Down, or checked by the command.
    i32 shift;  ///< How far the icon and the label have sunk.

    bool lit() const { return on && !disabled; }
};

bool button_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra) {
    if (!control_c::create(parent, title, style, frame_word, extra)) return false;
    if (extra.text) set_caption(*extra.text);
    return true;
}

u32 button_c::parse_style_word(std::wstring_view word) const {
    static constexpr style_word_t words[] = {
        {L"flat", style_flat},         {L"small", style_small},           {L"nolabel", style_nolabel},
        {L"checkbox", style_checkbox}, {L"pushbutton", style_pushbutton}, {L"magnet_l", style_magnet_l},
        {L"magnet_r", style_magnet_r}, {L"magnet_u", style_magnet_u},     {L"magnet_d", style_magnet_d},
    };
    return find_style_word(words, word);
}

void button_c::set_state(bool state, bool repaint) {
    if (std::exchange(state_, state) != state && repaint) redraw();
}

point_t button_c::get_content_size() const {
    if (!has_style(style_checkbox)) return control_c::get_content_size();
    return {get_caption().empty() ? box_side : box_label_offset + img_c::measure_text(get_caption()).x, box_side};
}

void button_c::update_all() {
    if (command_) redraw();
}

button_c::look_t button_c::look() const {
    const bool disabled = command_ ? !command_->is_enabled() : !enabled();
    const bool down = state_ && (latches() || pointer_inside());
    return {disabled, pointer_inside(), down || (command_ && command_->is_checked()), down && !disabled ? 1 : 0};
}

void button_c::paint(img_c& canvas, const rect_t& client, point_t) {
    const look_t now = look();
    if (command_) {
        if (now.lit()) draw_button_face(canvas, client, false, true, now.hot);
        if (command_->icon()) paint_icon(canvas, client, now);
    } else if (!has_style(style_flat)) {
        has_style(style_checkbox) ? paint_check_box(canvas, client, now)
                                  : draw_button_face(canvas, client, now.disabled, now.lit(), now.hot);
    }
    // The label stands in for a command's missing icon.
    if (!has_style(style_nolabel) || (command_ && !command_->icon())) paint_label(canvas, client, now);
}

void button_c::paint_icon(img_c& canvas, const rect_t& rect, const look_t& look) const {
    const img_c& icon = *command_->icon();
    const point_t size = fitted(icon.bounds().size(), std::min(rect.width(), rect.height()) - 4);
    const i32 x = has_style(style_nolabel) ? rect.width() / 2 : rect.height() / 2 + 1 + look.shift;
    const u32 opacity = look.disabled ? blit_flag::faded : look.lit() || look.hot ? 0 : blit_flag::strong;
    canvas.blit_scaled(rect.x0 + x + look.shift, rect.y0 + rect.height() / 2 + look.shift, size.x, size.y, icon,
                       blit_flag::center | opacity);
}

void button_c::paint_check_box(img_c& canvas, const rect_t& rect, const look_t& look) {
    const rgb8_c background = theme.colors[theme_color::background], field = theme.colors[theme_color::field];
    rgb8_c fill = theme.light && look.lit() ? theme.colors[theme_color::accent] : field;
    rgb8_c outline = look.hot ? theme_highlight(field) : theme.colors[theme_color::button_frame];
    rgb8_c tick = theme.light ? field : theme.colors[theme_color::text];
    if (look.disabled) {
        fill = background;
        outline = average(theme.colors[theme_color::button_frame], background);
        tick = average(tick, background);
    }

    const rect_t box = rect_t::at({rect.x0, rect.y0 + (rect.height() - box_side) / 2}, {box_side, box_side});
    draw_rounded_box(canvas, box, background, fill, outline, false);
    if (!look.on) return;
    i32 x = box.x0 + 3;
    for (const i32 top : {7, 8, 9, 8, 7, 6, 5, 4, 3}) canvas.draw_vline(x++, box.y0 + top, box.y0 + top + 2, tick);
}

void button_c::paint_label(img_c& canvas, const rect_t& rect, const look_t& look) const {
    const bool check_box = has_style(style_checkbox), beside_icon = command_ && command_->icon();
    const i32 offset = check_box ? box_label_offset : beside_icon ? rect.height() + 3 : rect.width() / 2;
    const i32 room = rect.width() - (has_style(style_flat) ? offset + 4 : has_style(style_small) ? 3 : 7);
    const u32 flags = (check_box || beside_icon ? text_flag::midline : text_flag::center) |
                      (look.disabled ? text_flag::emboss : 0) |
                      (has_style(style_flat | style_small) ? text_flag::font_small : 0);

    wchar_t buffer[512];
    std::wstring_view text = img_c::ellipsize_text(command_ ? command_->label : get_caption(), room, buffer, flags);
    if (text.empty() && command_) text = command_->label;

    const i32 shift = check_box ? 0 : look.shift;
    const theme_color color = look.disabled              ? theme_color::background
                              : look.lit() && !check_box ? theme_color::accent_text
                                                         : theme_color::text;
    canvas.draw_text(rect.x0 + offset + shift, rect.y0 + rect.height() / 2 + shift, text, theme.colors[color], flags);
}

void button_c::on_left_down(point_t) {
    pressed_ = true;
    state_ = !latches() || !state_;
    close_tooltip();
    redraw();
}

void button_c::on_left_up(point_t) {
    pressed_ = false;
    if (latches() || (std::exchange(state_, false) && pointer_inside())) click();
}

// Nobody will hear of this press, so it must leave no trace.
void button_c::on_press_cancelled() {
    if (std::exchange(pressed_, false)) set_state(latches() && !state_, true);
}

void button_c::click() {
    redraw();
    if (command_ && command_->is_enabled()) {
        const weak<wnd_c> self = this;
        command_->execute();
        if (self) redraw();
    } else {
        raise_event(event::button_clicked, {.value = state_});
    }
}

void button_c::on_mouse_hover(point_t point) {
    if (tooltip_ || !command_ || command_->tooltip.empty()) return;
    auto& tooltip = make_child<tooltip_c>();
    tooltip_ = &tooltip;
    tooltip.popup(*this, command_->tooltip, client_to_top(point), false);
}

void button_c::close_tooltip() { destroy_child(tooltip_.get()); }

}  // namespace quillmark::qmkit::sys::ui::control
