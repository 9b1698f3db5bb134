#include "sys/ui/controls/textbox.h"

#include "sys/img/image.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr u32 blink_period_ms = 500;
constexpr i32 ui_line_height = 12, fixed_line_height = 11;
constexpr u32 editbox_styles = textbox_c::style_center | textbox_c::style_right | textbox_c::style_readonly;

constexpr style_word_t style_words[] = {
    {L"center", textbox_c::style_center},           {L"right", textbox_c::style_right},
    {L"readonly", textbox_c::style_readonly},       {L"singleline", textbox_c::style_singleline},
    {L"noselection", textbox_c::style_noselection},
};

}  // namespace

bool textbox_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra) {
    if (!control_c::create(parent, title, style, frame_word, extra)) return false;
    set_format(ui_line_height, true, text_flag::font_ui);
    model_.set_listener(this);
    if (extra.text) set_text(*extra.text, textbox::notify::relayout);
    return true;
}

u32 textbox_c::parse_style_word(std::wstring_view word) const { return find_style_word(style_words, word); }

void textbox_c::set_format(i32 line_height, bool wrap, u32 text_flags, const font_c* font) {
    model_.set_format({line_height, !has_style(style_singleline), wrap, text_flags, font});
}

void textbox_c::set_text(std::wstring_view text, textbox::notify how) {
    model_.set_text(text, {}, how);
    edited_ = false;
}

void textbox_c::clear(textbox::notify how) {
    model_.clear(how);
    edited_ = false;
    end_press();
}

void textbox_c::paint(img_c& canvas, const rect_t& client, point_t origin) {
    model_.render(canvas, text_rect().moved(origin), !enabled());
    if (has_focus() && !read_only()) canvas.draw_dotted_frame(client, 1);
}

// Setting a timer that runs starts its period anew.
void textbox_c::restart_blinking() { os_set_timer(hwnd(), blink_period_ms); }

void textbox_c::on_timer(u32) {
    model_.toggle_caret();
    redraw();
}

void textbox_c::on_left_down(point_t point) {
    if (read_only()) return;
    restart_blinking();
    mouse_held_ = true;
    model_.on_mouse_down(text_rect(), client_to_content(point), !focus_select_);
}

void textbox_c::on_left_double(point_t point) {
    if (read_only() || focus_select_) return;
    restart_blinking();
    model_.select_word(text_rect(), client_to_content(point));
}

void textbox_c::on_mouse_drag(point_t point) {
    if (mouse_held_ && !focus_select_) model_.on_mouse_drag(text_rect(), client_to_content(point));
}

void textbox_c::on_key_down(const key_t& key) {
    if (read_only()) return;
    restart_blinking();
    model_.on_key_down(key, os_modifier_mask());
}

void textbox_c::on_focus_gained() {
    if (read_only()) return;
    focus_select_ = true;
    model_.on_focus();
    model_.select_all();
    restart_blinking();
    redraw();
}

void textbox_c::on_focus_lost() {
    if (read_only()) return;
    focus_select_ = false;
    model_.on_blur();
    os_kill_timer(hwnd());
    if (commit()) redraw();
}

bool textbox_c::commit() {
    const weak<wnd_c> self = this;
    raise_event(event::text_committed);
    if (self) edited_ = false;
    return static_cast<bool>(self);
}

void textbox_c::on_change(textbox::handle_c&, textbox::notify how, textbox::change what) {
    if (what == textbox::change::characters) edited_ = true;
    if (how != textbox::notify::none) relayout(false);
    if (how == textbox::notify::repaint) redraw();
}

void textbox_c::on_enter(textbox::handle_c&) {
    if (!commit()) return;
    if (has_focus()) model_.select_all();
    redraw();
}

bool editbox_c::create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word, const create_extra_t& extra) {
    if (!textbox_c::create(parent, title, (style & editbox_styles) | style_singleline, frame_word, extra)) return false;
    set_format(ui_line_height, false,
               (has_style(style_right) ? text_flag::right : 0) | (has_style(style_center) ? text_flag::center_x : 0));
    return true;
}

u32 editbox_c::parse_style_word(std::wstring_view word) const {
    return textbox_c::parse_style_word(word) & editbox_styles;
}

bool output_c::create(wnd_c& parent, std::wstring_view title, u32, u32 frame_word, const create_extra_t& extra) {
    if (!textbox_c::create(parent, title, style_readonly | style_noselection, frame_word, extra)) return false;
    set_format(fixed_line_height, false, text_flag::fixed_8);
    return true;
}

}  // namespace quillmark::qmkit::sys::ui::control
