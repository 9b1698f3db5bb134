#pragma once

#include <optional>

#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// A knob in a groove, with the minimum at the left or the bottom. When the user changes the value it raises
/// `event::slider_moved` with the value's whole part.
class slider_c : public xclass_c<control_c, cid::control_slider> {
public:
    static constexpr u32 style_vertical = 0x1;
    static constexpr u32 style_fader = 0x2;  ///< A long knob, like that of a mixing desk.

    struct range_t {
        double min = 0, max = 100;
        double step = 1;      ///< Of a click beside the knob, and of the wheel.
        i32 resolution = 1;   ///< A drag moves in steps of 1 / resolution. Below 2 the values are integers.
        bool curved = false;  ///< Gives the lowest tenth of the range half of the track.
    };

    u32 parse_style_word(std::wstring_view word) const override;

    // The setters keep the value inside the range, and raise no event.

    const range_t& range() const { return range_; }
    void set_range(const range_t& range);
    double value() const { return value_; }
    void set_value(double value);

    /// The knob's distance from the minimum's end of the track, for a client area of that size.
    i32 value_to_pos(point_t size) const;

    point_t get_content_size() const override { return {15, 15}; }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }
    bool repaint_on_focus() const override { return true; }

    void on_left_down(point_t point) override;
    void on_left_up(point_t) override { end_drag(); }
    void on_press_cancelled() override { end_drag(); }
    void on_mouse_move(point_t point) override;
    bool on_mouse_wheel(point_t, i32 delta) override;

private:
    struct track_t;

    track_t track(point_t size) const;
    double constrained(double value) const;
    double pos_to_value(i32 pos, i32 travel) const;
    void change_value(double value);
    void end_drag();
    void paint_knob(img_c& canvas, const rect_t& knob) const;

    range_t range_;
    double value_ = 50;
    std::optional<i32> grab_;  ///< During a drag: how far the knob's position is ahead of the pointer.
};

}  // namespace quillmark::qmkit::sys::ui::control
