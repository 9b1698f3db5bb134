#pragma once

#include "sys/img/color.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// The nearest 8-bit colour to one whose channels run from 0 to 1.
rgb8_c to_rgb8(vec3_t color);

/// A patch of colour. A click opens the colour picker, and the colour can be dragged to another bucket. Each colour
/// that is picked or dropped reaches the ancestors as `event::color_changed`.
class bucket_c : public xclass_c<control_c, cid::control_bucket> {
public:
    vec3_t color() const { return color_; }
    /// Raises no event.
    void set_color(vec3_t color);

    /// The open picker, or null.
    wnd_c* picker() const { return picker_.get(); }
    void close_picker() { destroy_child(picker()); }

    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }

    void on_left_down(point_t) override { pressed_ = true; }
    void on_left_up(point_t) override;
    void on_press_cancelled() override { pressed_ = false; }
    void on_drag_begin(point_t) override;
    void on_drop(point_t, wnd_c& source, u32 format, std::span<const u8> data) override;
    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override;

private:
    vec3_t color_;
    weak<wnd_c> picker_;
    bool pressed_ = false;
};

}  // namespace quillmark::qmkit::sys::ui::control
