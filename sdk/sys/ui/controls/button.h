#pragma once

#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// A push button, a latching button or a check box. A click runs its command item if it has an enabled one, and
/// otherwise raises `event::button_clicked`.
class button_c : public xclass_c<control_c, cid::control_button> {
public:
    static constexpr u32 style_flat = 0x1;
    static constexpr u32 style_small = 0x2;
    static constexpr u32 style_nolabel = 0x4;
    static constexpr u32 style_checkbox = 0x8;
    static constexpr u32 style_pushbutton = 0x10;  ///< Stays down until it is clicked again.
    // The sides on which a toolbar has put another button.
    static constexpr u32 style_magnet_l = 0x20;
    static constexpr u32 style_magnet_r = 0x40;
    static constexpr u32 style_magnet_u = 0x80;
    static constexpr u32 style_magnet_d = 0x100;

    /// The command item is not owned.
    explicit button_c(cmdui_c* command = nullptr) : command_(command) {}

    /// `extra.text`, when given, becomes the caption.
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;

    cmdui_c* command() const { return command_; }
    /// Whether a check box or latching button is checked, or any other is being pressed.
    bool state() const { return state_; }
    void set_state(bool state, bool repaint);

    point_t get_content_size() const override;
    void update_all() override;
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;

    void on_left_down(point_t) override;
    void on_left_up(point_t) override;
    void on_press_cancelled() override;
    void on_mouse_leave() override { close_tooltip(); }
    void on_mouse_hover(point_t point) override;

    bool repaint_on_enable() const override { return true; }
    bool repaint_on_hover() const override { return true; }
    bool tracks_hover() const override { return true; }

private:
    struct look_t;

    bool latches() const { return has_style(style_checkbox | style_pushbutton); }
    look_t look() const;
    void paint_icon(img_c& canvas, const rect_t& rect, const look_t& look) const;
    void paint_label(img_c& canvas, const rect_t& rect, const look_t& look) const;
    static void paint_check_box(img_c& canvas, const rect_t& rect, const look_t& look);
    void click();
    void close_tooltip();

    cmdui_c* command_;
    weak<wnd_c> tooltip_;
    bool state_ = false;
    bool pressed_ = false;  ///< By the left button.
};

}  // namespace quillmark::qmkit::sys::ui::control
