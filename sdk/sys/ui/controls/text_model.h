#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sys/geometry.h"
#include "sys/img/color.h"
#include "sys/img/draw_flags.h"
#include "sys/ui/keyboard.h"

namespace quillmark::qmkit::sys {
class font_c;
class img_c;
}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::sys::ui::control::textbox {

class handle_c;
class layout_c;

/// How far the owner of a text is to catch up with a change.
enum class notify : u32 { none, relayout, repaint };

enum class change : u32 { characters = 1, caret = 2 };

class listener_c {
public:
    virtual ~listener_c() = default;
    virtual void on_change(handle_c& model, notify how, change what) = 0;
    /// Enter was pressed in a single line. The listener may destroy the model.
    virtual void on_enter(handle_c& model) = 0;
};

/// The characters from `begin` up to, but not including, `end`.
struct range_t {
    size_t begin = 0, end = 0;

    size_t size() const { return end - begin; }
    bool empty() const { return begin == end; }
    friend bool operator==(range_t, range_t) = default;
};

struct format_t {
    i32 line_height = 12;    ///< A single line takes the height of its rectangle instead.
    bool multiline = false;  ///< Otherwise there is one line, which scrolls to keep the caret in sight.
    bool wrap = false;       ///< Only with `multiline`.
    u32 text_flags = text_flag::font_ui;
    const font_c* font = nullptr;  ///< Not owned; null for the one that the flags choose.
};

/// An editable text with a colour for each character, a caret and a selection. It knows nothing of windows: its owner
/// passes the rectangle that it is shown in, margins included, and points in the same coordinates.
class handle_c {
public:
    void set_listener(listener_c* listener) { listener_ = listener; }
    void set_format(const format_t& format);
    const format_t& format() const { return format_; }

    std::wstring_view text() const { return text_; }
    /// Copies as much as fits, and a terminator.
    void get_text(std::span<wchar_t> buffer) const;
    size_t caret() const { return caret_; }
    range_t selection() const;

    // Control characters other than the line feed are dropped. Without a colour, new text is in `field_text`.

    void clear(notify how);
    /// Leaves the caret at the end.
    void set_text(std::wstring_view text, std::optional<rgb8_c> color, notify how);
    /// Both insert at the caret, in place of any selection. False when nothing was left to insert: nothing changed.
    bool insert_text(std::wstring_view text, std::optional<rgb8_c> color, notify how);
    bool insert_char(wchar_t unit, std::optional<rgb8_c> color, notify how);
    /// The caret stays, and the listener is not told.
    void select_all();

    /// The size that the text asks for, margins included.
    point_t measure(const rect_t& rect) const;
    /// Fills the canvas's clip rectangle and draws the text.
    void render(img_c& canvas, const rect_t& rect, bool disabled);
    /// The caret position nearest to a point.
    size_t hit_test(const rect_t& rect, point_t point);

    void on_mouse_down(const rect_t& rect, point_t point, bool reset_selection);
    void on_mouse_drag(const rect_t& rect, point_t point);
    void select_word(const rect_t& rect, point_t point);
    void on_key_down(const key_t& key, u32 modifiers);
    void on_focus() { caret_visible_ = true; }
    void on_blur();
    void toggle_caret() { caret_visible_ = !caret_visible_; }

private:
    void tell(notify how, change what);
    void place_caret(size_t position, size_t anchor, size_t end);
    void move_caret(size_t position, bool extend);
    void remove(range_t range);
    void erase(range_t range);
    bool copy() const;
    void paste();
    void step_caret(bool forward, bool extend);
    layout_c lay_out_scrolled(const rect_t& rect);
    void render_line(img_c& canvas, const layout_c& layout, size_t line, bool disabled) const;

    format_t format_;
    listener_c* listener_ = nullptr;
    std::wstring text_;
    std::vector<rgb8_c> colors_;  ///< One for each unit of the text.
    size_t caret_ = 0;
    size_t anchor_ = 0, end_ = 0;  ///< The selection's fixed and moving ends.
    i32 hscroll_ = 0;
    bool caret_visible_ = false;
};

}  // namespace quillmark::qmkit::sys::ui::control::textbox
