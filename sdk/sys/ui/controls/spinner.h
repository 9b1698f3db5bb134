#pragma once

#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// Two arrows that step a value which the owner keeps. A click, a vertical drag and the wheel all raise
/// `event::spinner_stepped`.
class spinner_c : public xclass_c<control_c, cid::control_spinner> {
public:
    point_t get_content_size() const override { return {9, 13}; }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }

    void on_left_down(point_t point) override;
    void on_left_up(point_t) override { end_press(); }
    void on_press_cancelled() override { end_press(); }
    void on_mouse_drag(point_t point) override;
    bool on_mouse_wheel(point_t, i32 delta) override;

private:
    enum class arrow { none, down, up };

    void wrap_pointer(point_t point);
    void end_press();

    arrow pressed_ = arrow::none;
    i32 anchor_y_ = 0;
    i32 steps_sent_ = 0;  ///< Since the pointer was at `anchor_y_`.
};

}  // namespace quillmark::qmkit::sys::ui::control
