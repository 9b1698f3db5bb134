#pragma once

#include "sys/ui/control.h"
#include "sys/ui/controls/text_model.h"

namespace quillmark::qmkit::sys::ui::control {

/// A text field. Unless it is read-only it raises `event::text_committed` whenever it loses the focus, and when Enter
/// is pressed in a single line.
class textbox_c : public xclass_c<control_c, cid::control_textbox>, private textbox::listener_c {
public:
    static constexpr u32 style_center = 0x1;  ///< Only the edit box aligns its text.
    static constexpr u32 style_right = 0x2;
    static constexpr u32 style_readonly = 0x4;  ///< The text cannot be selected either.
    static constexpr u32 style_singleline = 0x8;
    static constexpr u32 style_noselection = 0x10;  ///< Has no effect.

    bool is_a(u32 id) const override { return id == 0 || xclass_c::is_a(id); }
    /// `extra.text` is the initial text.
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;

    void set_format(i32 line_height, bool wrap, u32 text_flags, const font_c* font = nullptr);
    void set_text(std::wstring_view text, textbox::notify how = textbox::notify::repaint);
    void clear(textbox::notify how = textbox::notify::repaint);
    /// Valid until the text changes.
    std::wstring_view text() const { return model_.text(); }
    void get_text(std::span<wchar_t> buffer) const { model_.get_text(buffer); }
    /// Whether the text has changed since it was set or last committed. Ask while handling the commit.
    bool edited() const { return edited_; }
    textbox::handle_c& model() { return model_; }

    i32 get_line_height() const { return model_.format().line_height; }
    i32 get_line_step() const { return get_line_height(); }
    i32 get_block_height() const { return 4 * get_line_height(); }
    i32 get_block_step() const { return get_block_height(); }

    point_t get_content_size() const override { return model_.measure(text_rect()); }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }

    void on_left_down(point_t point) override;
    void on_left_up(point_t) override { end_press(); }
    void on_press_cancelled() override { end_press(); }
    void on_left_double(point_t point) override;
    void on_mouse_drag(point_t point) override;
    void on_key_down(const key_t& key) override;
    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_timer(u32) override;

private:
    void on_change(textbox::handle_c& model, textbox::notify how, textbox::change what) override;
    void on_enter(textbox::handle_c& model) override;

    bool read_only() const { return has_style(style_readonly); }
    /// The model's rectangle in content coordinates.
    rect_t text_rect() const { return rect_t::at({}, get_client_rect().size()); }
    void restart_blinking();
    void end_press() { mouse_held_ = focus_select_ = false; }
    /// False when a handler has destroyed the box.
    bool commit();

    textbox::handle_c model_;
    bool edited_ = false;
    bool mouse_held_ = false;
    bool focus_select_ = false;  ///< The focus has selected everything, and the press that brought it keeps that.
};

/// A single line. Of the text box's styles it takes the alignments and `style_readonly`.
class editbox_c : public xclass_c<textbox_c, cid::control_editbox> {
public:
    bool is_a(u32 id) const override { return id == 0 || xclass_c::is_a(id); }
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;
};

/// Read-only, unwrapped lines in a fixed-cell font, whatever the style.
class output_c : public xclass_c<textbox_c, cid::control_output> {
public:
    bool is_a(u32 id) const override { return id == 0 || xclass_c::is_a(id); }
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
};

}  // namespace quillmark::qmkit::sys::ui::control
