#include "sys/ui/controls/text_model.h"

#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/ui/controls/text_layout.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::sys::ui::control::textbox {

void handle_c::set_format(const format_t& format) {
    format_ = format;
    format_.text_flags &= ~(text_flag::center_in_image | text_flag::baseline);
    hscroll_ = 0;
}

void handle_c::tell(notify how, change what) {
    if (listener_) listener_->on_change(*this, how, what);
}

// The text.

void handle_c::get_text(std::span<wchar_t> buffer) const {
    if (!buffer.empty()) buffer[text_.copy(buffer.data(), buffer.size() - 1)] = L'\0';
}

void handle_c::remove(range_t range) {
    text_.erase(range.begin, range.size());
    colors_.erase(colors_.begin() + range.begin, colors_.begin() + range.end);
    caret_ = range.begin;
    anchor_ = end_ = 0;
}

void handle_c::clear(notify how) {
    if (!text_.empty()) set_text({}, {}, how);
}

void handle_c::set_text(std::wstring_view text, std::optional<rgb8_c> color, notify how) {
    const std::wstring copy(text);  // It may be a view of the present text.
    remove({0, text_.size()});
    hscroll_ = 0;
    if (!insert_text(copy, color, how)) tell(how, change::characters);
}

bool handle_c::insert_text(std::wstring_view text, std::optional<rgb8_c> color, notify how) {
    std::wstring accepted(text);
    std::erase_if(accepted, [](wchar_t unit) { return unit < L' ' && unit != L'\n'; });
    if (accepted.empty()) return false;

    remove(selection().empty() ? range_t{caret_, caret_} : selection());
    text_.insert(caret_, accepted);
    colors_.insert(colors_.begin() + caret_, accepted.size(), color.value_or(theme.colors[theme_color::field_text]));
    caret_ += accepted.size();
    tell(how, change::characters);
    return true;
}

bool handle_c::insert_char(wchar_t unit, std::optional<rgb8_c> color, notify how) {
    return insert_text({&unit, 1}, color, how);
}

// The caret and the selection.

range_t handle_c::selection() const { return {std::min(anchor_, end_), std::max(anchor_, end_)}; }

void handle_c::select_all() {
    anchor_ = 0;
    end_ = text_.size();
}

void handle_c::on_blur() {
    caret_visible_ = false;
    anchor_ = end_ = 0;
}

void handle_c::place_caret(size_t position, size_t anchor, size_t end) {
    caret_visible_ = true;
    caret_ = position;
    anchor_ = anchor;
    end_ = end;
    tell(notify::repaint, change::caret);
}

void handle_c::on_mouse_down(const rect_t& rect, point_t point, bool reset_selection) {
    const size_t index = hit_test(rect, point);
    reset_selection ? place_caret(index, index, index) : place_caret(index, anchor_, end_);
}

void handle_c::on_mouse_drag(const rect_t& rect, point_t point) {
    const size_t index = hit_test(rect, point);
    place_caret(index, anchor_, index);
}

void handle_c::select_word(const rect_t& rect, point_t point) {
    const range_t word = word_at(text_, hit_test(rect, point));
    place_caret(word.end, word.begin, word.end);
}

// The keys.

void handle_c::on_key_down(const key_t& key, u32 modifiers) {
    // AltGr counts as Ctrl, and on many keyboards it types "@" or "#" with the letters of these shortcuts.
    const auto is = [&](std::wstring_view shortcut) {
        return key.vk && key.ch < ' ' && shortcut_to_vk(shortcut, modifiers) == key.vk;
    };
    const bool shift = has_any(modifiers, modifier::shift);
    caret_visible_ = true;

    if ((key.is_backspace() || key.is_delete()) && !selection().empty()) {
        erase(selection());
    } else if (key.is_backspace()) {
        if (caret_ > 0) erase({caret_ - 1, caret_});
    } else if (key.is_delete()) {
        if (caret_ < text_.size()) erase({caret_, caret_ + 1});
    } else if (key.is_enter() && format_.multiline) {
        insert_char(L'\n', {}, notify::repaint);
    } else if (key.is_enter()) {
        if (listener_) listener_->on_enter(*this);
    } else if (key.is_left() || key.is_right()) {
        step_caret(key.is_right(), shift);
    } else if (key.is_home() || key.is_end()) {
        move_caret(key.is_home() ? 0 : text_.size(), shift);
    } else if (is(L"Ctrl+A")) {
        place_caret(caret_, 0, text_.size());
    } else if (is(L"Ctrl+C") || is(L"Ctrl+Ins")) {
        copy();
    } else if (is(L"Ctrl+V") || is(L"Shift+Ins")) {
        paste();
    } else if (is(L"Ctrl+X")) {
        if (copy()) erase(selection());
    } else {
        insert_char(key.ch, {}, notify::repaint);
    }
}

void handle_c::erase(range_t range) {
    remove(range);
    tell(notify::repaint, change::characters);
}

void handle_c::step_caret(bool forward, bool extend) {
    if (!extend && !selection().empty()) {
        move_caret(forward ? selection().end : selection().begin, false);
    } else if (caret_ != (forward ? text_.size() : 0)) {
        move_caret(forward ? caret_ + 1 : caret_ - 1, extend);
    }
}

void handle_c::move_caret(size_t position, bool extend) {
    const size_t anchor = selection().empty() ? caret_ : anchor_;
    place_caret(position, extend ? anchor : position, position);
}

bool handle_c::copy() const {
    const range_t range = selection();
    return !range.empty() && os_set_clipboard_text(narrow(text().substr(range.begin, range.size())));
}

void handle_c::paste() {
    if (const auto pasted = os_get_clipboard_text()) insert_text(widen(*pasted), {}, notify::repaint);
}

// Layout and drawing.

point_t handle_c::measure(const rect_t& rect) const {
    return layout_c(text_, format_, rect).extent() + point_t{2 * layout_c::margin, 2 * layout_c::margin};
}

/// Scrolls a single line by as little as brings the caret into sight, and never beyond the text.
layout_c handle_c::lay_out_scrolled(const rect_t& rect) {
    if (format_.multiline) return {text_, format_, rect};

    const layout_c unscrolled(text_, format_, rect);
    const i32 caret_x = unscrolled.caret_position(caret_).x - unscrolled.area().x0;
    const i32 room = std::max(unscrolled.area().width(), 0);
    hscroll_ = std::clamp(hscroll_, caret_x - room, caret_x);
    hscroll_ = std::clamp(hscroll_, 0, std::max(unscrolled.extent().x - room, 0));
    return {text_, format_, rect.moved({-hscroll_, 0})};
}

size_t handle_c::hit_test(const rect_t& rect, point_t point) { return lay_out_scrolled(rect).index_at(point); }

void handle_c::render(img_c& canvas, const rect_t& rect, bool disabled) {
    canvas.fill(theme.colors[disabled ? theme_color::background : theme_color::field]);
    const layout_c layout = lay_out_scrolled(rect);
    const i32 height = layout.line_height();
    const rect_t clip = canvas.clip();
    // Only at the sides: the margins of a low box leave less than the height of the letters.
    if (!format_.multiline) canvas.set_clip(intersect(clip, rect.inset(layout_c::margin, 0)));

    // The margins would let the top of a one-line box's second line show.
    const size_t shown = format_.multiline ? layout.lines().size() : 1;
    i32 top = layout.area().y0;
    for (size_t line = 0; line < shown; ++line, top += height) {
        // Letters reach a little beyond their line.
        if (top + 2 * height > clip.y0 && top - height < clip.y1) render_line(canvas, layout, line, disabled);
    }
    const point_t caret = layout.caret_position(caret_);
    if (caret_visible_ && (format_.multiline || caret.y == layout.area().y0)) {
        canvas.draw_vline(caret.x, caret.y, caret.y + height - 1,
                          theme.colors[disabled ? theme_color::background : theme_color::field_text]);
    }
    canvas.set_clip(clip);
}

void handle_c::render_line(img_c& canvas, const layout_c& layout, size_t line, bool disabled) const {
    const range_t range = layout.lines()[line], selected = selection();
    const point_t start = layout.position_of(line, range.begin);

    if (!selected.empty() && range.begin < selected.end && selected.begin < range.end) {
        const i32 x0 = layout.position_of(line, std::max(selected.begin, range.begin)).x;
        const i32 x1 =
            range.empty() ? x0 + layout.width_of(L" ") : layout.position_of(line, std::min(selected.end, range.end)).x;
        canvas.fill_rect({x0, start.y, x1, start.y + layout.line_height()}, theme.colors[theme_color::accent]);
    }

    const u32 unaligned = format_.text_flags & ~(text_flag::right | text_flag::center_x);
    canvas.render_text_kerned(format_.font, start.x, start.y + layout.line_height() / 2,
                              text().substr(range.begin, range.size()), theme.colors[theme_color::background],
                              std::span(colors_).subspan(range.begin, range.size()),
                              unaligned | text_flag::midline | (disabled ? text_flag::emboss : 0));
}

}  // namespace quillmark::qmkit::sys::ui::control::textbox
